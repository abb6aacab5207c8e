#pragma once
// Push buttons, picture buttons and radio buttons. OnClick fires when the button is
// pressed, by mouse or keyboard.

#include <string>
#include <vector>

#include "window_layer/control.h"

class TButton : public TControl {
 public:
  TButton(TControl* parent, std::string name);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

// A picture drawn by us: rows of colours, top row first. The colour of the bottom-left
// pixel is transparent wherever it occurs.
struct TGlyph {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;  // Width * Height, row by row
};

// A push button that shows a picture, centred, and no caption.
class TBitBtn : public TButton {
 public:
  TBitBtn(TControl* parent, std::string name);
  void SetGlyph(const TGlyph& glyph);

 private:
  // Shows a picture whose pixels fill its size (SetGlyph).
  void ShowGlyph(const TGlyph& glyph);
};

// Radio buttons on the same parent form one group: checking one unchecks the others.
class TRadioButton : public TControl {
 public:
  TRadioButton(TControl* parent, std::string name);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Checked() const;
  void SetChecked(bool checked);
};
