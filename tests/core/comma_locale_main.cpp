// The main() of the core tests that CTest runs twice, in the "C" locale and under
// ru_RU.UTF-8, whose decimal separator is ','. It switches the C library to the
// environment's locale as the window library does at start-up, so that a conversion
// that leans on the process locale fails the second run; the test below makes sure
// that the second run really has the comma.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

TEST(CommaLocale, IsActiveWhenAsked) {
  const char* asked = std::getenv("LC_ALL");
  if (asked == nullptr || std::string(asked).rfind("ru_RU", 0) != 0) GTEST_SKIP() << "C locale run";
  // Without the locale installed setlocale falls back to "C" and the run proves nothing.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

}  // namespace

int main(int argc, char** argv) {
  // As the window library does at start-up: the C library takes the user's locale.
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
