// What a label keeps alike in both back-ends: its caption, whether and how wide it sizes
// itself, and what assistive technology reads of it. Each back-end's labels.cpp shows the
// caption (TLabel::ShowCaption), measures it (TLabel::FitToText) and gives the window
// system the role (TLabel::ShowAccessibleRole).

#include "window_layer/labels.h"

// The new name first: a live region's announcement of the caption reads it.
void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (accessibleNameOf_) SetAccessibleName(accessibleNameOf_(caption_));
  ShowCaption();
  FitToText();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToText();
}

void TLabel::SetMaxWidth(int width) {
  maxWidth_ = width;
  FitToText();
}

void TLabel::SetAccessibleNameOf(std::function<std::string(const std::string& caption)> name) {
  accessibleNameOf_ = std::move(name);
  if (accessibleNameOf_) SetAccessibleName(accessibleNameOf_(caption_));
}

void TLabel::SetAccessibleRole(TAccessibleRole role) {
  accessibleRole_ = role;
  ShowAccessibleRole();
}

TStaticText::TStaticText(TControl* parent, std::string name) : TLabel(parent, std::move(name)) {}
