// The window system switches the C library to the user's locale when it starts; under a
// locale with a decimal comma printf and strtold read and write "2,5". The calculator's
// number texts must not change with it. Runs with LC_ALL=ru_RU.UTF-8.

#include <clocale>
#include <cstdio>
#include <cstring>

#include "core/failures.h"
#include "core/number_text.h"
#include "tests/ui/ui_fixture.h"
#include "zelmarin1/main_window.h"

namespace {

using LocaleTest = ProgramTest;

TEST_F(LocaleTest, TheCLibraryFollowsTheUsersLocaleButNumberTextsDoNot) {
  const char* decimalPoint = std::localeconv()->decimal_point;
  if (std::strcmp(decimalPoint, ",") != 0) GTEST_SKIP() << "the locale ru_RU.UTF-8 is not installed";
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 2.5);
  EXPECT_STREQ(printed, "2,5") << "the window system has switched the C library's locale";

  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {{2.5L, "2,5"}, {-1e20L, "-1E20"}, {0.00001L, "1E-5"}, {1234.5L, "1234,5"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.text);
    EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
  }
  EXPECT_THROW(ParseNumber("2.5"), EConvertError);
}

TEST_F(LocaleTest, TheSignButtonWorksUnderTheUsersLocale) {
  zelmarin->Edit1.SetText("2,5");
  ui.Click("Button5");
  EXPECT_EQ(ui.Text("Edit1"), "-2,5");
}

}  // namespace
