#pragma once
// What the application object does alike in both back-ends of the layer: TApplication's
// Adopt and DestroyForms (its forms), Run and Finalize (the order of its start and end
// around the window system) and Title, HelpFile and SetHelpFile (its names, kept in
// window_layer/application_names.h) are defined in application_forms.cpp; the back-ends'
// application.cpp hold the window system's start, message loop and end
// (TApplication::RunMessageLoop, EndWindowSystem). Internal to the layer.

#include "window_layer/application.h"
