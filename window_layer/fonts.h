#pragma once
// A control's font: family name as the forms give it, character height in 96-DPI pixels,
// style and colour. A family the machine lacks is drawn with an installed
// metric-compatible one: "Arial" and "MS Sans Serif" with Liberation Sans,
// "Times New Roman" with Liberation Serif, "Courier New" with Liberation Mono, and
// DejaVu Sans for anything else.

#include <string>
#include <vector>

#include "window_layer/colors.h"

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;  // pixels, without the internal leading
  bool Bold = false;
  bool Italic = false;
  TColor Color = clWindowText;
};

// The family that is drawn for `name` on this machine (for tests and the picture tool).
std::string InstalledFontFamily(const std::string& name);
// The installed narrow (or condensed) variant of an installed family, "" when there is
// none: "Liberation Sans Narrow" for "Liberation Sans".
std::string InstalledNarrowFamily(const std::string& family);

// The fonts in which a text that `designed` draws wider than its room is tried, in this
// order: `designed` itself; its face's narrow variant (InstalledNarrowFamily) at the same
// height and then smaller; the designed face smaller; down to 6 pixels high.
std::vector<TFont> FittingFonts(const TFont& designed);

// ---- Used by the layer itself ----
namespace layer {
// The back-end's answers (qt/fonts.cpp, win32/fonts.cpp): whether the machine has a font
// of this family itself, and the family the window system draws for `name` (looked up
// once a name).
bool FamilyInstalled(const std::string& family);
std::string LookUpDrawnFamily(const std::string& name);
}  // namespace layer
