/*
 * Records each property in the object's own fields, then calls the step that brings the widget
 * into line. Colour and font only raise pending flags, which UpdateAppearance works off once the
 * form is prepared.
 */
#include "window_layer/control_properties.h"

#include "window_layer/buttons.h"
#include "window_layer/edit.h"
#include "window_layer/form.h"
#include "window_layer/labels.h"

TControl::TControl(TControl* parent, std::string name) : name_(std::move(name)), parent_(parent) {
  if (parent_ != nullptr) {
    form_ = parent_->OwnerForm();
    color_ = parent_->Color();
    font_ = parent_->Font();
  }
}

void TControl::ColorChanged() {
  colorPending_ = true;
  UpdateAppearance();
}

// The geometry as the window system shows it, also on a form not shown yet (its
// self-sizing labels take their sizes first).
void TControl::PrepareForm() const {
  if (form_ != nullptr) form_->PrepareControls();
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  fontPending_ = textColorPending_ = true;
  UpdateAppearance();
}

void TControl::SetTabOrder(int order) {
  tabOrder_ = order;
  if (form_ != nullptr) form_->ApplyTabOrder();
}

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

TStaticText::TStaticText(TControl* parent, std::string name) : TLabel(parent, std::move(name)) {}

void TBitBtn::SetGlyph(const TGlyph& glyph) {
  // A 16 by 16 glyph needs exactly 256 pixels. The sign test comes first because a negative size
  // would turn huge as size_t; a rejected glyph leaves the shown one alone.
  if (glyph.Width <= 0 || glyph.Height <= 0 ||
      glyph.Pixels.size() != static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height)) {
    return;
  }
  ShowGlyph(glyph);
}

void TEdit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  ApplyMaxLength();
  // While no shown length is set, ShownLength() follows maxLength_, so the font must be fitted
  // again; before its first application there is nothing to refit.
  if (fontApplied_) FontApplied();
}

void TEdit::SetShownLength(int length) {
  shownLength_ = length;
  if (fontApplied_) FontApplied();
}
