#pragma once
// Number texts: the calculator's notation, its formatting, reading, entry checks and
// the three text edits behind the keys that build a number. Texts are Windows-1251,
// one byte a character; positions count from 1. The decimal separator is always ','.

#include <string>

// The value in general format with 15 significant digits and the decimal comma: fixed
// notation for decimal exponents D from -3 to 15 (value = 0.ddd * 10^D), else 'E' and
// the exponent without '+' or leading zeros. Zero, -0 and denormals give "0"; the
// infinities "INF" and "-INF", a NaN or an invalid encoding "NAN". The same whatever the
// process locale; leaves the floating-point flags alone. Never fails.
//   2.5 -> "2,5";  -1E20 -> "-1E20";  0.00001 -> "1E-5";  999999999999999.5 -> "1E15"
std::string FormatNumber(long double value);

// Reads a number text with the decimal comma, correctly rounded; blanks (character 32)
// around it, a '+' sign and a small 'e' are read too. The exponent's digits are taken
// until its value reaches 500; a digit after that is refused. Fails with EConvertError
// "'<text>' is not a valid floating point value" on a text it cannot read or whose
// value overflows; an underflow gives zero or a denormal. The same whatever the process
// locale; raises no floating-point failure and leaves pending flags as they were.
//   " 12 " -> 12;  "1e3" -> 1000;  "5E" -> 5;  "," -> 0;  "1E-4999" -> 0;
//   "1.5", "-", "E5", "--5", "1E4933", "1E-5000" -> EConvertError
long double ParseNumber(const std::string& text);

// True when the text is unfit to be a number; shows up to two boxes. Texts of 0 or 1
// characters always pass. Longer than 255 characters: ERangeCheckError, no box.
//   "-1,5E-3" -> false;  "1-2" -> true (minus box);  "1,,x" -> true (two boxes)
bool IsBadNumberText(const std::string& text);

// True, after the box "Не хватает данных!", when the text holds no digit and no '.'.
// Longer than 255 characters: ERangeCheckError, no box.
//   "" -> true;  "-" -> true;  "." -> false;  "-5" -> false
bool LacksDigits(const std::string& text);

// Appends the decimal comma unless the text holds one: "12" -> "12,";  "" -> "0,";
// "-" -> "-0,";  "1,5" -> "1,5". A ',' beyond position 255: ERangeCheckError.
std::string AddDecimalComma(const std::string& text);

// Removes a leading '-', else puts one in front: "5" -> "-5";  "-" -> "";  "--5" -> "-5".
// A first '-' beyond position 255: ERangeCheckError.
std::string ToggleSign(const std::string& text);

// Appends 'E'; else, when a '-' stands anywhere from the first 'E' on, removes the
// character right after that 'E', otherwise inserts a '-' there:
//   "5" -> "5E";  "5E3" -> "5E-3";  "5E-3" -> "5E3";  "5E3-" -> "5E-".
// A text without digits is returned unchanged after the box of LacksDigits; a text
// longer than 255 characters fails in LacksDigits with ERangeCheckError.
std::string ToggleExponentSign(const std::string& text);
