// The Windows-1251 code page at the text boundary.

#include <gtest/gtest.h>

#include <string>

#include "core/cp1251.h"

namespace {

TEST(Cp1251, TextsBothWays) {
  // clang-format off
  const struct {
    const char* cp1251;
    const char* utf8;
  } cases[] = {
      {"", ""},
      {"-1,5E-3", "-1,5E-3"},
      {"\xCE\xF8\xE8\xE1\xEA\xE0 \xE2\xE2\xEE\xE4\xE0", "Ошибка ввода"},
      {"\xC0\xDF\xE0\xFF", "АЯая"},  // the ends of the Cyrillic block
      {"\xA8\xB8", "Ёё"},           // outside the block
      {"45\xB0", "45°"},
      {"\x88", "€"},
      {"\xB9", "№"},
      {"\xA0", "\u00A0"},  // no-break space
      {"\x98", "\u0098"},  // the one free byte keeps its own value
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
  }
}

TEST(Cp1251, EveryByteSurvivesARoundTrip) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(text)), text) << byte;
    EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp1251(Cp1251ToUnicode(static_cast<unsigned char>(byte)))), byte);
  }
}

TEST(Cp1251, WhatTheCodePageLacksBecomesAQuestionMark) {
  // clang-format off
  const struct {
    std::string utf8;
    const char* cp1251;
  } cases[] = {
      {"✓", "?"},
      {"a😀b", "a?b"},     // a four-byte sequence
      {"\xC3\xA9", "?"},   // é is not in the code page
      {"\xD0", "?"},       // a lead byte cut off at the end
      {"\xD0x", "?x"},     // a lead byte without its continuation
      {"\x80" "5", "?5"},  // a lone continuation byte
      {"\xFF", "?"},       // never valid in UTF-8
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
  }
}

}  // namespace
