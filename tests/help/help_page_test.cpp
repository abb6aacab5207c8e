// The help page as text with its paragraphs, runs, links and anchors, and the places
// visited in it; the shipped help file read as the Win32 help window reads it.

#include "window_layer/win32/help_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::u16string Part(const THelpPage& page, std::size_t begin, std::size_t end) {
  return page.Text.substr(begin, end - begin);
}

// The characters of a UTF-8 text, one UTF-16 unit each (the tests' texts need no pair).
std::u16string U16(const std::string& utf8) {
  std::u16string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    char32_t c = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    text.push_back(static_cast<char16_t>(c));
    i += static_cast<std::size_t>(length);
  }
  return text;
}

TEST(HelpPage, TextOfTheMarkup) {
  // clang-format off
  const struct {
    const char* html;
    const char16_t* text;
  } cases[] = {
      {"<p>one\n  two</p>\n\n<p> three </p>", u"one two\rthree\r"},              // white space collapses
      {"<html><head><title>T</title><style>p {}</style></head><body>x</body>", u"x\r"},
      {"<p>a <!-- <b>not</b> --> b</p>", u"a b\r"},
      {"<p>&laquo;C&raquo; &mdash; &lt;&amp;&gt; &#1046;&#x416; &nbsp;|&bogus; & x</p>",
       u"\u00ABC\u00BB \u2014 <&> \u0416\u0416 \u00A0|&bogus; & x\r"},
      {"<h1>Top</h1><p></p><p>  </p><h2>Sub</h2>text after", u"Top\rSub\rtext after\r"},  // empty paragraphs go
      {"<ul>\n<li>one</li>\n<li><b>two</b> more</li>\n<li></li></ul>", u"\u2022 one\r\u2022 two more\r"},
      {"<table>\n<tr><td><b>+</b></td> <td>plus</td></tr>\n<tr><td>%</td><td>per cent</td></tr></table>",
       u"+\tplus\r%\tper cent\r"},
      {"<p>line<br>next</p>", u"line\rnext\r"},
      {"<P CLASS=x>Upper <B>case</B></P>", u"Upper case\r"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xE9", u"caf\u00E9 \U0001F600 \u00E9\r"},  // a byte of no UTF-8 as Latin-1
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(ParseHelpPage(c.html).Text, c.text) << c.html;
}

TEST(HelpPage, ParagraphsRunsAndLinks) {
  const THelpPage page = ParseHelpPage(
      "<h1>Title</h1>\n<p>Press <b>Enter</b>, <b> or <strong>Esc</strong></b> then\n"
      "<a href=\"#two\">the second</a>.</p>\n<ul><li><a href='#one'>First</a></li></ul>\n"
      "<h3 id=\"two\">Second</h3><p><a href=\"https://example.org/\">away</a> <a href=\"#\">here</a></p>");
  ASSERT_EQ(page.Paragraphs.size(), 5u);
  const struct {
    THelpBlock kind;
    int level;
    const char16_t* text;
  } paragraphs[] = {{THelpBlock::Heading, 1, u"Title"},
                    {THelpBlock::Body, 0, u"Press Enter, or Esc then the second."},
                    {THelpBlock::ListItem, 0, u"\u2022 First"},
                    {THelpBlock::Heading, 3, u"Second"},
                    {THelpBlock::Body, 0, u"away here"}};
  for (std::size_t i = 0; i < page.Paragraphs.size(); ++i) {
    const THelpParagraph& p = page.Paragraphs[i];
    EXPECT_EQ(p.Kind, paragraphs[i].kind) << i;
    EXPECT_EQ(p.Level, paragraphs[i].level) << i;
    EXPECT_EQ(Part(page, p.Begin, p.End), paragraphs[i].text) << i;
    EXPECT_EQ(page.Text[p.End], u'\r') << i;
  }
  // The runs hold their own text, no space before or after it; one inside another is one.
  ASSERT_EQ(page.Bold.size(), 2u);
  EXPECT_EQ(Part(page, page.Bold[0].Begin, page.Bold[0].End), u"Enter");
  EXPECT_EQ(Part(page, page.Bold[1].Begin, page.Bold[1].End), u"or Esc");
  // Links within the page only; "#" alone leads to the page's start.
  ASSERT_EQ(page.Links.size(), 3u);
  EXPECT_EQ(Part(page, page.Links[0].Begin, page.Links[0].End), u"the second");
  EXPECT_EQ(page.Links[0].Anchor, "two");
  EXPECT_EQ(Part(page, page.Links[1].Begin, page.Links[1].End), u"First");
  EXPECT_EQ(page.Links[1].Anchor, "one");
  EXPECT_EQ(Part(page, page.Links[2].Begin, page.Links[2].End), u"here");
  EXPECT_EQ(page.Links[2].Anchor, "");
  EXPECT_EQ(page.LinkAt(page.Links[0].Begin), &page.Links[0]);
  EXPECT_EQ(page.LinkAt(page.Links[0].End - 1), &page.Links[0]);
  EXPECT_EQ(page.LinkAt(page.Links[0].End), nullptr);
  EXPECT_EQ(page.LinkAt(page.Links[0].Begin - 1), nullptr);
  EXPECT_EQ(page.AnchorPosition("two"), page.Paragraphs[3].Begin) << "an id on the heading";
}

TEST(HelpPage, AnchorsBetweenParagraphsLeadToTheNextOne) {
  const THelpPage page = ParseHelpPage(
      "<a name=\"top\"></a>\n<h1>A</h1>\n<p>text</p>\n\n<a name=\"b\"></a>\n<h2>B</h2><p>in <a name=\"mid\"></a>it</p>"
      "<a name=\"b\">again</a><a name=\"end\"></a>");
  EXPECT_EQ(page.AnchorPosition("top"), 0u);
  EXPECT_EQ(page.AnchorPosition("b"), page.Paragraphs[2].Begin) << "the first of two anchors of one name";
  EXPECT_EQ(page.AnchorPosition("mid"), page.Paragraphs[3].Begin + 3);
  EXPECT_EQ(page.AnchorPosition("end"), page.Text.size() - 1) << "in the last paragraph, the text after it";
  EXPECT_EQ(page.AnchorPosition("none"), 0u);
  EXPECT_EQ(page.AnchorPosition(""), 0u);
}

TEST(HelpPage, TheShippedHelp) {
  std::ifstream file(ZELMARIN_HELP_FILE, std::ios::binary);
  ASSERT_TRUE(file) << ZELMARIN_HELP_FILE;
  const THelpPage page = ParseHelpPage(std::string(std::istreambuf_iterator<char>(file), {}));
  EXPECT_EQ(page.Title, "Зелмарин — помощь");
  EXPECT_EQ(page.Text.find(u'<'), std::u16string::npos) << "no markup is left";
  // Every link leads to an anchor of the page, at a heading.
  ASSERT_GE(page.Links.size(), 6u);
  for (const THelpLink& link : page.Links) {
    const auto found = page.Anchors.find(link.Anchor);
    ASSERT_NE(found, page.Anchors.end()) << link.Anchor;
    bool atHeading = false;
    for (const THelpParagraph& p : page.Paragraphs)
      atHeading |= p.Begin == found->second && p.Kind == THelpBlock::Heading;
    EXPECT_TRUE(atHeading) << link.Anchor;
  }
  // The topics that the program asks for, as the window shows them at its top.
  const struct {
    const char* anchor;
    const char* heading;
  } topics[] = {{"context-1", "Зелмарин — помощь"},
                {"context-4429180", "Первое значение и вычисления с клавиатуры"},
                {"keyword-Операции", "Операции"},
                {"buttons", "Кнопки «C», «/-/» и «П->»"}};
  for (const auto& t : topics) {
    const std::size_t at = page.AnchorPosition(t.anchor);
    EXPECT_EQ(page.Text.substr(at, page.Text.find(u'\r', at) - at), U16(t.heading)) << t.anchor;
  }
}

// Back and Forward as a browser's: a place keeps where the view stood when it was left.
TEST(HelpHistory, BackAndForward) {
  THelpHistory history;
  EXPECT_FALSE(history.CanGoBack());
  EXPECT_FALSE(history.CanGoForward());
  EXPECT_EQ(history.Back(5).Anchor, "") << "nowhere to go: the place stays";
  history.Visit("a", 0);
  history.Visit("a", 30);
  EXPECT_FALSE(history.CanGoBack()) << "the same place again is no new one";
  history.Visit("b", 40);
  history.Visit("c", 70);
  EXPECT_TRUE(history.CanGoBack());
  EXPECT_FALSE(history.CanGoForward());
  const THelpHistory::TPlace b = history.Back(75);
  EXPECT_EQ(b.Anchor, "b");
  EXPECT_EQ(b.Top, 70u);
  EXPECT_TRUE(history.CanGoForward());
  const THelpHistory::TPlace a = history.Back(72);
  EXPECT_EQ(a.Anchor, "a");
  EXPECT_EQ(a.Top, 40u);
  EXPECT_FALSE(history.CanGoBack());
  // Going to the next place ahead is a step forward: the one beyond it stays.
  history.Visit("b", 45);
  EXPECT_TRUE(history.CanGoBack());
  ASSERT_TRUE(history.CanGoForward());
  const THelpHistory::TPlace c = history.Forward(50);
  EXPECT_EQ(c.Anchor, "c");
  EXPECT_EQ(c.Top, 75u);
  EXPECT_FALSE(history.CanGoForward());
  EXPECT_EQ(history.Back(76).Top, 50u);
  EXPECT_EQ(history.Back(51).Top, 45u);
  EXPECT_EQ(history.Forward(46).Top, 51u);
  history.Visit("d", 10);
  EXPECT_FALSE(history.CanGoForward()) << "another place forgets those ahead";
  EXPECT_EQ(history.Current().Anchor, "d");
  EXPECT_EQ(history.Back(0).Anchor, "b");
  EXPECT_EQ(history.Current().Top, 10u);
}

}  // namespace
