/*
 * Turns a page of simple HTML into one UTF-16 string, with paragraphs, bold runs, links and
 * anchors kept beside it as positions in that string, and holds the back and forward history of
 * places visited. ParseHelpPage makes a single pass over the bytes: ParseTag reads each tag, which
 * then drives a Builder, and decoded characters go to the Builder or the title. The Builder keeps
 * at most one paragraph, one bold run and one link open, and its Finish must run before the page
 * is taken. The parser throws no errors of its own: unknown tags have no layout effect and
 * malformed input is read as far as it goes.
 */
#include "window_layer/win32/help_page.h"

#include <algorithm>
#include <utility>

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Changes ASCII letters only, so the bytes of a multi-byte UTF-8 character pass through untouched
// and the locale plays no part.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The character at `i` of UTF-8 text, and its length; a byte that begins no valid
// sequence stands for the Latin-1 character of its value.
char32_t DecodeUtf8(const std::string& text, std::size_t i, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  length = 1;
  std::size_t more = 0;
  if (lead >= 0xC2 && lead < 0xE0) more = 1;
  else if (lead >= 0xE0 && lead < 0xF0) more = 2;
  else if (lead >= 0xF0 && lead < 0xF5) more = 3;
  // The last byte needed is at i + more, so a sequence cut off by the end of the text falls back
  // to its lead byte alone, with length still 1.
  if (more == 0 || i + more >= text.size()) return lead;
  // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three bytes
  // more. For C3 A9, 0xC3 gives 3, and (3 << 6) | 0x29 is U+00E9.
  char32_t c = lead & (0x3F >> more);
  for (std::size_t k = 1; k <= more; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return lead;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  length = more + 1;
  return c;
}

void AppendUtf16(std::u16string& text, char32_t c) {
  if (c >= 0x10000 && c <= 0x10FFFF) {
    // A surrogate pair holds the 20 bits left after subtracting 0x10000. U+1F600 leaves 0xF600,
    // which gives 0xD83D and then 0xDE00.
    c -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    return;
  }
  text.push_back(static_cast<char16_t>(c <= 0xFFFF ? c : 0xFFFD));
}

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (c >> 18)));
    text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The character of the entity at `i` (which is '&') and the entity's length; false when
// it is none of those known, and the '&' is then the text's own.
bool DecodeEntity(const std::string& html, std::size_t i, char32_t& c, std::size_t& length) {
  const std::size_t end = html.find(';', i);
  // A name has at most 9 characters, so a bare '&' in running text is not joined to a semicolon
  // far behind it.
  if (end == std::string::npos || end - i > 10) return false;
  const std::string name = html.substr(i + 1, end - i - 1);
  // Set before the entity is known to be valid, so callers may use the length only when the result
  // is true.
  length = end - i + 1;
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    char32_t value = 0;
    for (char d : digits) {
      int digit = -1;
      if (d >= '0' && d <= '9') digit = d - '0';
      else if (hex && Lower(d) >= 'a' && Lower(d) <= 'f') digit = Lower(d) - 'a' + 10;
      if (digit < 0) return false;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      // Checked after each digit, so the value is at most 0x10FFFF before the next multiplication
      // and cannot overflow 32 bits.
      if (value > 0x10FFFF) return false;
    }
    c = value == 0 ? 0xFFFD : value;
    return true;
  }
  struct Entity {
    const char* name;
    char32_t c;
  };
  static const Entity kEntities[] = {{"amp", '&'},      {"lt", '<'},      {"gt", '>'},       {"quot", '"'},
                                     {"apos", '\''},    {"nbsp", 0x00A0}, {"laquo", 0x00AB}, {"raquo", 0x00BB},
                                     {"mdash", 0x2014}, {"ndash", 0x2013}};
  for (const Entity& e : kEntities) {
    if (name == e.name) {
      c = e.c;
      return true;
    }
  }
  return false;
}

// A tag: its name in lower case ("/p" for an end tag) and its attributes (names in
// lower case, values as written, entities decoded).
struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;

  // With a repeated attribute the first one wins. The pointer is into this tag and lives no longer
  // than it does.
  const std::string* Attribute(const char* wanted) const {
    for (const auto& [attributeName, value] : attributes) {
      if (attributeName == wanted) return &value;
    }
    return nullptr;
  }
};

std::string DecodeAttribute(const std::string& value) {
  std::string decoded;
  for (std::size_t i = 0; i < value.size();) {
    char32_t c = 0;
    std::size_t length = 0;
    if (value[i] == '&' && DecodeEntity(value, i, c, length)) {
      AppendUtf8(decoded, c);
      i += length;
    } else {
      decoded.push_back(value[i++]);
    }
  }
  return decoded;
}

// The inside of a tag, between '<' and '>'.
Tag ParseTag(const std::string& inside) {
  Tag tag;
  std::size_t i = 0;
  if (i < inside.size() && inside[i] == '/') tag.name.push_back(inside[i++]);
  while (i < inside.size() && !IsSpace(static_cast<unsigned char>(inside[i])) && inside[i] != '/') {
    tag.name.push_back(Lower(inside[i++]));
  }
  // A round consumes at least one character unless it is at the end, even for a stray '=' with no
  // name, so the loop terminates. An attribute without '=' is kept with an empty value.
  while (i < inside.size()) {
    while (i < inside.size() && (IsSpace(static_cast<unsigned char>(inside[i])) || inside[i] == '/')) ++i;
    std::string name;
    while (i < inside.size() && inside[i] != '=' && inside[i] != '/' &&
           !IsSpace(static_cast<unsigned char>(inside[i]))) {
      name.push_back(Lower(inside[i++]));
    }
    while (i < inside.size() && IsSpace(static_cast<unsigned char>(inside[i]))) ++i;
    std::string value;
    if (i < inside.size() && inside[i] == '=') {
      ++i;
      while (i < inside.size() && IsSpace(static_cast<unsigned char>(inside[i]))) ++i;
      if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
        const char quote = inside[i++];
        // Without a closing quote the value runs to the end of the tag; i then lands one past the
        // size, which every later bounds test accepts as the end.
        const std::size_t end = std::min(inside.find(quote, i), inside.size());
        value = inside.substr(i, end - i);
        i = end + 1;
      } else {
        while (i < inside.size() && !IsSpace(static_cast<unsigned char>(inside[i]))) value.push_back(inside[i++]);
      }
    }
    if (!name.empty()) tag.attributes.emplace_back(std::move(name), DecodeAttribute(value));
  }
  return tag;
}

bool IsHeading(const std::string& name) {
  return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// The page as it is built: the text, the paragraph open and the runs open.
class Builder {
 public:
  THelpPage page;

  // White space is only remembered, and written as one space when the next character arrives. Runs
  // of it therefore collapse, and it vanishes at the start and end of a paragraph. U+00A0 is not
  // white space here and is kept.
  void Character(char32_t c) {
    if (IsSpace(c)) {
      space_ = true;
      return;
    }
    OpenParagraph(THelpBlock::Body, 0);
    if (space_ && page.Text.size() > contentBegin_) {
      // The space comes before what began at its place since the last character: a run
      // or an anchor begins with the text that follows it.
      const std::size_t at = page.Text.size();
      page.Text.push_back(u' ');
      // For "a <b>b</b>" the bold run is opened at 1 while the space is still pending. Writing the
      // space at 1 moves the start to 2, so the run covers only the "b".
      if (bold_ > 0 && boldBegin_ == at) ++boldBegin_;
      if (link_ && linkBegin_ == at) ++linkBegin_;
      for (auto anchor : fresh_) ++anchor->second;
    }
    fresh_.clear();
    space_ = false;
    AppendUtf16(page.Text, c);
  }

  // A paragraph of that kind begins, after the one open ends.
  void BeginParagraph(THelpBlock kind, int level) {
    EndParagraph();
    OpenParagraph(kind, level);
  }

  void EndParagraph() {
    if (!open_) return;
    open_ = false;
    space_ = false;
    fresh_.clear();
    // contentBegin_ lies after the bullet, so an item with only a bullet counts as empty.
    if (page.Text.size() == contentBegin_) {
      // Nothing in it (a bullet at most): it goes.
      Truncate(paragraph_.Begin);
      return;
    }
    // End excludes the '\r' that is added next, so paragraphs are separated by one character that
    // belongs to none of them.
    paragraph_.End = page.Text.size();
    page.Text.push_back(u'\r');
    page.Paragraphs.push_back(paragraph_);
  }

  // A table cell: after the row's first, a tab.
  void BeginCell() {
    // A cell met outside an open row starts a row of its own.
    if (!open_ || paragraph_.Kind != THelpBlock::TableRow) BeginParagraph(THelpBlock::TableRow, 0);
    if (page.Text.size() > contentBegin_) page.Text.push_back(u'\t');
    space_ = false;
  }

  // The start of a run, in the paragraph that it opens.
  std::size_t RunStart() {
    OpenParagraph(THelpBlock::Body, 0);
    return page.Text.size();
  }

  void BeginBold() {
    // Only the outermost of nested bold tags sets the start, and only its matching end records the
    // run.
    if (bold_++ == 0) boldBegin_ = RunStart();
  }
  void EndBold() {
    if (bold_ == 0 || --bold_ > 0) return;
    if (page.Text.size() > boldBegin_) page.Bold.push_back({boldBegin_, page.Text.size()});
  }

  void BeginLink(const std::string& anchor) {
    // Links do not nest: a new one closes and records the one still open.
    EndLink();
    link_ = true;
    linkAnchor_ = anchor;
    linkBegin_ = RunStart();
  }
  void EndLink() {
    if (!link_) return;
    link_ = false;
    if (page.Text.size() > linkBegin_) page.Links.push_back({linkBegin_, page.Text.size(), linkAnchor_});
  }

  void Anchor(const std::string& name) {
    if (name.empty()) return;
    // The first use of a name wins. Only a newly added anchor goes into fresh_, so a tag with
    // equal name and id is not shifted twice by a pending space.
    const auto [anchor, added] = page.Anchors.emplace(name, page.Text.size());
    if (added) fresh_.push_back(anchor);
  }

  // Runs are closed before the paragraph, so that they end ahead of its '\r', and so that dropping
  // an empty last paragraph trims them too.
  void Finish() {
    EndLink();
    if (bold_ > 0) {
      // One EndBold then closes the run, however many bold tags were left open.
      bold_ = 1;
      EndBold();
    }
    EndParagraph();
  }

 private:
  void OpenParagraph(THelpBlock kind, int level) {
    // Does nothing while a paragraph is open, so text and runs can call it freely; BeginParagraph
    // ends the open one first to force a new one.
    if (open_) return;
    open_ = true;
    space_ = false;
    paragraph_ = {page.Text.size(), 0, kind, level};
    if (kind == THelpBlock::ListItem) page.Text += u"\u2022 ";
    contentBegin_ = page.Text.size();
  }

  // The text cut back to `size`, with the runs and anchors that reached past it.
  void Truncate(std::size_t size) {
    page.Text.resize(size);
    auto cut = [size](auto& runs) {
      for (auto& run : runs) run.End = std::min(run.End, size);
      runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& run) { return run.Begin >= run.End; }),
                 runs.end());
    };
    cut(page.Bold);
    cut(page.Links);
    for (auto& anchor : page.Anchors) anchor.second = std::min(anchor.second, size);
    // Open runs must be pulled back as well. If a bullet is written at 10 and bold begins at 12,
    // dropping the item leaves 10 characters, and the run must start at 10.
    boldBegin_ = std::min(boldBegin_, size);
    linkBegin_ = std::min(linkBegin_, size);
  }

  bool open_ = false;
  THelpParagraph paragraph_;
  std::size_t contentBegin_ = 0;
  bool space_ = false;  // white space seen since the last character
  int bold_ = 0;
  std::size_t boldBegin_ = 0;
  bool link_ = false;
  std::string linkAnchor_;
  std::size_t linkBegin_ = 0;
  // Map iterators stay valid when other anchors are inserted, so they can be held here.
  std::vector<std::map<std::string, std::size_t>::iterator> fresh_;  // the anchors since the last character
};

}  // namespace

// An unknown anchor gives 0, the start of the text. That also serves a link to "#" alone, whose
// anchor is empty and is never recorded.
std::size_t THelpPage::AnchorPosition(const std::string& anchor) const {
  const auto found = Anchors.find(anchor);
  return found == Anchors.end() ? 0 : found->second;
}

// A link covers Begin up to but not including End. The pointer is into Links, so it must not
// outlive the page or a change to that list.
const THelpLink* THelpPage::LinkAt(std::size_t position) const {
  for (const THelpLink& link : Links) {
    if (position >= link.Begin && position < link.End) return &link;
  }
  return nullptr;
}

THelpPage ParseHelpPage(const std::string& html) {
  Builder builder;
  // Text outside the body's flow: the head (but for the title), styles and scripts.
  bool hidden = false;
  bool title = false;
  std::string titleText;
  bool titleSpace = false;
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      if (html.compare(i, 4, "<!--") == 0) {
        const std::size_t end = html.find("-->", i + 4);
        i = end == std::string::npos ? html.size() : end + 3;
        continue;
      }
      const std::size_t end = html.find('>', i);
      // A tag that is never closed ends the parsing; what was built before it is kept.
      if (end == std::string::npos) break;
      const Tag tag = ParseTag(html.substr(i + 1, end - i - 1));
      i = end + 1;
      const std::string& name = tag.name;
      if (name == "head" || name == "style" || name == "script") hidden = true;
      else if (name == "/head" || name == "/style" || name == "/script" || name == "body") hidden = false;
      else if (name == "title") title = true;
      else if (name == "/title") title = false;
      // Tags inside hidden parts or the title neither affect the layout nor record anchors.
      if (hidden || title || name == "/title") continue;
      if (IsHeading(name)) builder.BeginParagraph(THelpBlock::Heading, name[1] - '0');
      else if (name == "p" || name == "div") builder.BeginParagraph(THelpBlock::Body, 0);
      else if (name == "li") builder.BeginParagraph(THelpBlock::ListItem, 0);
      else if (name == "tr") builder.BeginParagraph(THelpBlock::TableRow, 0);
      else if (name == "td" || name == "th") builder.BeginCell();
      else if (name == "b" || name == "strong") builder.BeginBold();
      else if (name == "/b" || name == "/strong") builder.EndBold();
      else if (name == "/a") builder.EndLink();
      else if (name == "br" || name == "/p" || name == "/div" || name == "/li" || name == "/tr" || name == "ul" ||
               name == "/ul" || name == "ol" || name == "/ol" || name == "table" || name == "/table" ||
               name == "/body" || (name.size() == 3 && IsHeading(name.substr(1)))) {
        // Text that follows without a new block tag opens a Body paragraph by itself, so what
        // comes after a br in a list item has no bullet.
        builder.EndParagraph();
      }
      if (name == "a") {
        const std::string* href = tag.Attribute("href");
        if (href != nullptr && !href->empty() && (*href)[0] == '#') builder.BeginLink(href->substr(1));
      }
      // Done after the tag has taken effect, so the id of an li points behind its bullet and that
      // of a later cell behind its tab.
      for (const char* attribute : {"name", "id"}) {
        if (const std::string* anchor = tag.Attribute(attribute)) builder.Anchor(*anchor);
      }
      continue;
    }
    char32_t c = 0;
    std::size_t length = 0;
    // When the entity is not recognised, DecodeUtf8 sets the length again, to 1, and the '&' is
    // kept as text.
    if (html[i] != '&' || !DecodeEntity(html, i, c, length)) c = DecodeUtf8(html, i, length);
    i += length;
    // Tested before hidden, because the title normally stands inside the hidden head.
    if (title) {
      if (IsSpace(c)) {
        titleSpace = !titleText.empty();
      } else {
        if (titleSpace) titleText.push_back(' ');
        titleSpace = false;
        AppendUtf8(titleText, c);
      }
    } else if (!hidden) {
      builder.Character(c);
    }
  }
  builder.Finish();
  builder.page.Title = std::move(titleText);
  // A member of a local object is not moved implicitly on return, so without the move the page
  // would be copied.
  return std::move(builder.page);
}

// The last of places_ is the current place, and the last of ahead_ is the next one forward. `top`
// is the position in the place being left, stored for a later return. With A, B current and C
// ahead, visiting C keeps whatever lies beyond it, while visiting D clears everything ahead.
void THelpHistory::Visit(const std::string& anchor, std::size_t top) {
  if (!places_.empty() && places_.back().Anchor == anchor) return;
  if (!places_.empty()) places_.back().Top = top;
  if (!ahead_.empty() && ahead_.back().Anchor == anchor) ahead_.pop_back();
  else ahead_.clear();
  places_.push_back({anchor, 0});
}

// CanGoBack() must be true only with two or more places, since one is removed and the last
// remaining one is then read. The position is stored before the move so that Forward brings it
// back.
const THelpHistory::TPlace& THelpHistory::Back(std::size_t top) {
  if (!CanGoBack()) return Current();
  places_.back().Top = top;
  ahead_.push_back(std::move(places_.back()));
  places_.pop_back();
  return places_.back();
}

const THelpHistory::TPlace& THelpHistory::Forward(std::size_t top) {
  if (!CanGoForward()) return Current();
  if (!places_.empty()) places_.back().Top = top;
  places_.push_back(std::move(ahead_.back()));
  ahead_.pop_back();
  return places_.back();
}

const THelpHistory::TPlace& THelpHistory::Current() const {
  // Static, so the reference returned for an empty history stays valid after the call.
  static const TPlace kNowhere;
  return places_.empty() ? kNowhere : places_.back();
}
