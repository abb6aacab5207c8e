#pragma once
// The controls of a form as both back-ends of the layer keep them: TForm's
// RegisterControl, UnregisterControl, FindControl, ApplyTabOrder, FirstFocusControl and
// PrepareControls (window_layer/form.h tells what each does) are defined in
// form_controls.cpp; the back-ends' form.cpp hold what the window system does with them
// (TForm::LinkTabOrder, TakesFocusOnOpening, ApplyWaitingAppearance). Internal to the
// layer.

#include "window_layer/form.h"
