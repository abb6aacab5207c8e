#pragma once
// Labels and static text. A self-sizing one (AutoSize, the default) is as wide and as
// high as its text needs, and keeps its designed size while empty. Writing the caption
// it already shows does nothing: no redraw, no resize.
//
// Measuring a text loads its font, which for a label of a form not shown yet (the About
// box, the panels) waits until the form is first shown or the geometry of one of its
// controls is read (TControl's Left, Width, ...; TForm::PrepareControls). Whenever the
// label can be seen or its size is read through the layer, it is right.

#include <string>

#include "window_layer/control.h"

class TLabel : public TControl {
 public:
  TLabel(TControl* parent, std::string name);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void SetAutoSize(bool autoSize);
  // The widest the self-sizing label grows, in pixels (0, the default: no limit): a
  // caption that its font would draw wider is drawn in the first of the fonts of
  // FittingFonts (fonts.h) that keeps it within the width, the face's narrow variant at
  // the same height first.
  void SetMaxWidth(int width);
  // Paint the label's own background (Color) instead of the parent's.
  void SetTransparent(bool transparent);

  // ---- Used by the layer itself ----
  void FormShowing() override { FitToText(); }
  void FontApplied() override { FitToText(); }

 protected:
  void ApplyColor() override;

 private:
  void FitToText();
  // Gives the window system the caption (SetCaption).
  void ShowCaption();
  std::string caption_;
  bool autoSize_ = true;
  bool transparent_ = true;
  int maxWidth_ = 0;
  int designedWidth_ = -1;
  int designedHeight_ = -1;
};

class TStaticText : public TLabel {
 public:
  TStaticText(TControl* parent, std::string name);
};

// A panel: a raised bevel of one pixel around its surface, no caption.
class TPanel : public TControl {
 public:
  TPanel(TControl* parent, std::string name);
};
