#pragma once
// The making of a form's window as both back-ends of the layer do it: TForm::CreateHandle
// (the standard parameters, the form's AdjustWindowStyle, then the back-end's
// TForm::ApplyWindowStyle and the tab order), the base AdjustWindowStyle and the base
// HitTest (window_layer/form.h tells what each does) are defined in form_window.cpp.
// Internal to the layer.

#include "window_layer/form.h"
