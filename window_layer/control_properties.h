#pragma once
// The properties that the controls keep alike in both back-ends of the layer: TControl's
// constructor (a control starts with its parent's form, colour and font), SetColor,
// SetFont, ColorChanged, SetTabOrder and PrepareForm, TLabel::SetAutoSize, TStaticText's
// constructor and TEdit::SetShownLength (window_layer/control.h, labels.h and edit.h
// tell what each does) are defined in control_properties.cpp; the back-ends' sources of
// the controls hold what the window system does with them. Internal to the layer.

#include "window_layer/control.h"
