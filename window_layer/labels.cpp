// What a label keeps alike in both back-ends: its caption, whether and how wide it sizes
// itself.
// Each back-end's labels.cpp shows the caption (TLabel::ShowCaption) and measures it
// (TLabel::FitToText).

#include "window_layer/labels.h"

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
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

TStaticText::TStaticText(TControl* parent, std::string name) : TLabel(parent, std::move(name)) {}
