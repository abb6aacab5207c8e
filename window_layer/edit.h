#pragma once
// TEdit: a single-line edit field. Texts are Windows-1251 (a character the code page
// lacks, typed or pasted, arrives as '?').
//
// MaxLength limits only what the user types, pastes or drops: an edit that would make
// the text longer is cut to fit, and a text already at the limit takes no more
// characters. A text the program writes with SetText is never cut.
// OnChange fires on every real change of the text, typed or written by the program,
// and never on a write of the text the field already holds.

#include <string>

#include "window_layer/control.h"

class TEdit : public TControl {
 public:
  TEdit(TControl* parent, std::string name);

  std::string Text() const;
  void SetText(const std::string& text);

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength) { maxLength_ = maxLength; }  // 0: no limit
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

 private:
  int maxLength_ = 0;
  std::string lastText_;
};
