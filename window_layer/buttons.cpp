// What a picture button checks alike in both back-ends: a picture whose pixels fill its
// size. Each back-end's buttons.cpp shows it (TBitBtn::ShowGlyph).

#include "window_layer/buttons.h"

void TBitBtn::SetGlyph(const TGlyph& glyph) {
  if (glyph.Width <= 0 || glyph.Height <= 0 ||
      glyph.Pixels.size() != static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height)) {
    return;
  }
  ShowGlyph(glyph);
}
