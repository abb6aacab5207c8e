#pragma once
// Labels and static text. A self-sizing one (AutoSize, the default) is as wide and as
// high as its text needs, and keeps its designed size while empty. Writing the caption
// it already shows does nothing: no redraw, no resize.
//
// Measuring a text loads its font, which for a label of a form not shown yet (the About
// box, the panels) waits until the form is first shown or the geometry of one of its
// controls is read (TControl's Left, Width, ...; TForm::PrepareControls). Whenever the
// label can be seen or its size is read through the layer, it is right.

#include <functional>
#include <string>

#include "window_layer/control.h"

// What a label is to assistive technology (TLabel::SetAccessibleRole).
enum class TAccessibleRole {
  Text,        // a label (the default)
  StatusLine,  // the window's status line, which a screen reader reads on the user's command
  // A live region: each new caption is to be read as it comes, after what is being read
  // and without moving the focus. On Windows the label is a polite live region of UI
  // Automation where the system annotates one; Qt 6.4's bridge to AT-SPI knows no live
  // regions (it gives every object an empty set of attributes), so there the changes of
  // the label's name and text, which every label announces, are all there is.
  LiveText,
};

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

  // For assistive technology a label is read by its name and offers its caption as its
  // text, and announces each new caption as a change of its text (and of its name when
  // that is the caption). With `name` set, the name is `name` of the caption instead,
  // asked anew at every change of the caption, and each new name is announced.
  void SetAccessibleNameOf(std::function<std::string(const std::string& caption)> name);
  void SetAccessibleRole(TAccessibleRole role);

  // ---- Used by the layer itself ----
  void FormShowing() override { FitToText(); }
  void FontApplied() override { FitToText(); }

 protected:
  void ApplyColor() override;

 private:
  void FitToText();
  // Gives the window system the caption (SetCaption), and tells assistive technology.
  void ShowCaption();
  // Gives the window system the role (SetAccessibleRole).
  void ShowAccessibleRole();
  std::string caption_;
  std::function<std::string(const std::string&)> accessibleNameOf_;
  TAccessibleRole accessibleRole_ = TAccessibleRole::Text;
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
