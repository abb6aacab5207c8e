#pragma once
// The pictures of the extra functions panel's two picture buttons, drawn for the panel
// in resources/pictures/ (XPM text, so that they read as pictures in any viewer and
// compile into the program as they stand). 10 x 10 pixels each; the grey key colour
// RGB 160, 160, 164 of the bottom-left pixel is transparent on the button.

#include "window_layer/buttons.h"

// KorButton: a square-root sign in dark navy (RGB 0, 0, 64).
TGlyph KorButtonPicture();
// BtnKvadrat: an "x" in dark navy with a superscript "2" in black.
TGlyph BtnKvadratPicture();

// Reads a picture in the XPM subset of those files: the header "W H N 1", N colour
// lines "<key> c #RRGGBB", then H rows of W keys. A picture outside that subset (a
// missing row, an unknown key, another colour notation) gives an empty glyph, which a
// picture button does not show.
TGlyph GlyphFromXpm(const char* const* xpm, int lineCount);
