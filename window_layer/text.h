#pragma once
// Texts of the forms are Windows-1251 byte strings, like every text of the calculator.
// Source files are UTF-8, so a Russian literal is written with the _cp suffix:
//   StaticText1.SetCaption("Инверсия знака числа"_cp);
// The layer converts to the window system's Unicode at its boundary and nowhere else.

#include <cstddef>
#include <string>

#include "core/cp1251.h"

inline std::string operator""_cp(const char* utf8, std::size_t length) {
  return Utf8ToCp1251(std::string(utf8, length));
}
