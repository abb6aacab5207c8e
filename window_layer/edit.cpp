// What an edit keeps alike in both back-ends: its limits and the reports of its changes.
// Each back-end's edit.cpp holds the window system's field (TEdit::ApplyMaxLength gives
// it the limit).

#include "window_layer/edit.h"

#include "window_layer/dispatch.h"

void TEdit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  ApplyMaxLength();
  if (fontApplied_) FontApplied();
}

void TEdit::SetShownLength(int length) {
  shownLength_ = length;
  if (fontApplied_) FontApplied();
}

void TEdit::RouteChange() {
  std::string now = Text();
  if (now == lastText_) return;
  lastText_ = std::move(now);
  if (OnChange) Dispatch(this, [&] { OnChange(this); });
}
