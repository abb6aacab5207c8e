#pragma once
// The properties that the controls keep alike in both back-ends of the layer: TControl's
// constructor (a control starts with its parent's form, colour and font), SetColor,
// SetFont, ColorChanged, SetTabOrder and PrepareForm, TLabel's SetCaption and
// SetAutoSize, TStaticText's constructor, TBitBtn::SetGlyph and TEdit's SetMaxLength and
// SetShownLength (window_layer/control.h, labels.h, buttons.h and edit.h tell what each
// does) are defined in control_properties.cpp; the back-ends' sources of the controls
// hold what the window system does with them (TLabel::ShowCaption, TBitBtn::ShowGlyph,
// TEdit::ApplyMaxLength). Internal to the layer.

#include "window_layer/control.h"
