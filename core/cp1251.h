#pragma once
// Conversion between the calculator's texts (Windows-1251, one byte a character) and
// Unicode. Every text of the core, number texts, messages and captions alike, is
// Windows-1251; the window layer converts at its boundary, here and nowhere else.
//
//   Cp1251ToUtf8("\xCE\xF8\xE8\xE1\xEA\xE0") == "Ошибка"
//   Utf8ToCp1251("45°") == "45\xB0";  Utf8ToCp1251("✓") == "?"

#include <string>

// The Unicode character of one byte. Never fails.
char32_t Cp1251ToUnicode(unsigned char byte);

// The byte of one Unicode character; '?' for a character the code page lacks.
char UnicodeToCp1251(char32_t c);

// Whole texts. Bytes that are no valid UTF-8 become '?'.
std::string Cp1251ToUtf8(const std::string& text);
std::string Utf8ToCp1251(const std::string& text);
