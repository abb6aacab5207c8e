#pragma once
// The forms that exist and the tests' modal handler, kept alike in both back-ends of the
// layer: LiveForms, MainForm, ActiveForm and SetModalHandler, with the layer's
// AddLiveForm, RemoveLiveForm and CurrentModalHandler (window_layer/form.h tells what each
// does), are defined in live_forms.cpp. Internal to the layer.

#include "window_layer/form.h"
