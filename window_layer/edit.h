#pragma once
// TEdit: a single-line edit field. Texts are Windows-1251 (a character the code page
// lacks, typed or pasted, arrives as '?').
//
// MaxLength limits only what the user types, pastes or drops: an edit that would make
// the text longer is cut to fit, and a text already at the limit takes no more
// characters. A text the program writes with SetText is never cut.
// OnChange fires on every real change of the text, typed or written by the program,
// and never on a write of the text the field already holds.
//
// The field shows the longest number it is made for (ShownLength: MaxLength unless set)
// whole: when its font's installed face would draw that many of a number's widest
// characters wider than the field, it draws in the face's narrow variant (Liberation
// Sans Narrow for Liberation Sans) at the same height, else at a smaller size.
// A text the program writes is shown from its first character, as the platform's edit
// shows it: the caret stays after the end while the whole text is in view, and goes to
// the start when it is not. A caret that the program places (SetSelStart) is in view.

#include <string>

#include "window_layer/control.h"

class TEdit : public TControl {
 public:
  TEdit(TControl* parent, std::string name);

  std::string Text() const;
  void SetText(const std::string& text);

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);  // 0: no limit
  // The number of characters the field shows whole; 0 (the default) takes MaxLength.
  int ShownLength() const { return shownLength_ > 0 ? shownLength_ : maxLength_; }
  void SetShownLength(int length);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  // The caret (the selection start, nothing selected); positions count characters
  // from 0 and are limited to the end of the text.
  int SelStart() const;
  void SetSelStart(int position);
  int SelLength() const;

  TNotifyEvent OnChange;

  // ---- Used by the layer itself ----
  void RouteChange();
  void FontApplied() override;

 private:
  // Gives the window system the limit of what the user enters (SetMaxLength).
  void ApplyMaxLength();
  int maxLength_ = 0;
  int shownLength_ = 0;
  bool fontApplied_ = false;
  std::string lastText_;
};
