#pragma once
// The help file's page as text and its formatting, for a help window that draws rich
// text without an HTML viewer (the Win32 back-end's RichEdit control), and the places
// visited in it for Back and Forward. Standard C++ alone, no window system in it: its
// tests run in every build.
//
// The help file is a small HTML document (window_layer/help.h); what it uses is kept:
//   <title>                     the page's title
//   <h1> ... <h6>               headings (their level), <p>, <div>: paragraphs, <br> too
//   <li>                        list items, a bullet before the text
//   <tr>, <td> or <th>          a table row is a paragraph, its cells apart by a tab
//   <b>, <strong>               bold
//   <a href="#NAME">            a link to the anchor NAME of the page
//   name="NAME", id="NAME"      an anchor, on any tag
//   &amp; &lt; &gt; &quot; &apos; &nbsp; &laquo; &raquo; &mdash; &ndash; &#N; &#xN;
// The rest of the markup goes, its text stays; <head>, <style> and <script> show nothing.
// White space collapses as in HTML. Each paragraph of the text ends in '\r', the one
// character that a RichEdit control keeps for a paragraph's end, so that a position in
// the text is the control's character position.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

enum class THelpBlock { Body, Heading, ListItem, TableRow };

struct THelpParagraph {
  std::size_t Begin = 0;  // its first character
  std::size_t End = 0;    // its '\r'
  THelpBlock Kind = THelpBlock::Body;
  int Level = 0;  // headings: 1 to 6
};

// A run of the text: [Begin, End).
struct THelpRange {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

struct THelpLink {
  std::size_t Begin = 0;
  std::size_t End = 0;
  std::string Anchor;  // UTF-8, without the '#'
};

struct THelpPage {
  std::string Title;  // UTF-8; empty when the file has none
  std::u16string Text;
  std::vector<THelpParagraph> Paragraphs;
  std::vector<THelpRange> Bold;
  std::vector<THelpLink> Links;  // in the order of the text
  std::map<std::string, std::size_t> Anchors;

  // Where the anchor is in the text: the start of the paragraph that follows it when it
  // stands between paragraphs. 0 (the start) for no anchor and for one the page lacks.
  std::size_t AnchorPosition(const std::string& anchor) const;
  // The link that holds the position, or nullptr.
  const THelpLink* LinkAt(std::size_t position) const;
};

THelpPage ParseHelpPage(const std::string& html);

// The places visited, for Back and Forward, kept as a browser keeps them: a place is the
// anchor gone to and where the view stood (the text position at its top), which is
// noted as the place is left. Each call takes where the view stands now.
class THelpHistory {
 public:
  struct TPlace {
    std::string Anchor;
    std::size_t Top = 0;
  };

  // A new place after the current one, unless it is the current one; the places ahead
  // are forgotten, unless the next of them is this one (then it is a step forward).
  void Visit(const std::string& anchor, std::size_t top);
  bool CanGoBack() const { return places_.size() > 1; }
  bool CanGoForward() const { return !ahead_.empty(); }
  // Each returns the place to show now; as it is when there is nowhere to go.
  const TPlace& Back(std::size_t top);
  const TPlace& Forward(std::size_t top);
  const TPlace& Current() const;

 private:
  std::vector<TPlace> places_;  // the current one last
  std::vector<TPlace> ahead_;   // the next one last
};
