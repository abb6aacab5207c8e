/*
 * Creates a form's window once, letting an override adjust the standard style before the back-end
 * applies it and links the tab order.
 */
#include "window_layer/form_window.h"

void TForm::CreateHandle() {
  if (handleCreated_) return;
  handleCreated_ = true;
  TCreateParams params;
  AdjustWindowStyle(params);
  params_ = params;
  ApplyWindowStyle();
  ApplyTabOrder();
}

void TForm::AdjustWindowStyle(TCreateParams& Params) { Params = StandardWindowStyle(borderStyle_, borderIcons_); }

int TForm::HitTest(int, int, int defaultAnswer) { return defaultAnswer; }
