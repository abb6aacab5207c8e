/*
 * Turns XPM text compiled into the program into glyphs for two picture buttons. The header is
 * checked first, then the colour lines fill a palette, and each row is looked up in it; a failed
 * check gives an empty glyph, not a partial one.
 */
#include "Unit4/button_pictures.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {
#include "resources/pictures/btn_kvadrat.xpm"
#include "resources/pictures/kor_button.xpm"

// Taking the array by reference keeps its length N, which becomes the line count.
template <std::size_t N>
TGlyph FromXpm(const char* const (&xpm)[N]) {
  return GlyphFromXpm(xpm, static_cast<int>(N));
}

bool ReadColour(const char* text, TColor& colour) {
  unsigned r = 0, g = 0, b = 0;
  char rest = 0;
  // The trailing %c catches a bad last digit: "#12345g" converts four items, not three.
  if (std::strlen(text) != 7 || std::sscanf(text, "#%2x%2x%2x%c", &r, &g, &b, &rest) != 3) return false;
  colour = RGB(r, g, b);
  return true;
}
}  // namespace

TGlyph GlyphFromXpm(const char* const* xpm, int lineCount) {
  if (lineCount < 1) return {};
  int width = 0, height = 0, colours = 0, keyLength = 0;
  char rest = 0;
  // Three colours and ten rows need exactly 14 lines, which keeps every later xpm index in range.
  if (std::sscanf(xpm[0], "%d %d %d %d %c", &width, &height, &colours, &keyLength, &rest) != 4 || keyLength != 1 ||
      width <= 0 || height <= 0 || width > 256 || height > 256 || colours <= 0 || lineCount != 1 + colours + height) {
    return {};
  }
  std::map<char, TColor> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = xpm[i];
    TColor colour = 0;
    if (line.size() < 5 || line.compare(1, 3, " c ") != 0 || !ReadColour(line.c_str() + 4, colour)) return {};
    // A repeated key takes its last colour.
    palette[line[0]] = colour;
  }
  TGlyph glyph{width, height, {}};
  glyph.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[1 + colours + y];
    if (std::strlen(row) != static_cast<std::size_t>(width)) return {};
    for (int x = 0; x < width; ++x) {
      const auto found = palette.find(row[x]);
      if (found == palette.end()) return {};
      glyph.Pixels.push_back(found->second);
    }
  }
  return glyph;
}

TGlyph KorButtonPicture() { return FromXpm(kor_button_xpm); }
TGlyph BtnKvadratPicture() { return FromXpm(btn_kvadrat_xpm); }
