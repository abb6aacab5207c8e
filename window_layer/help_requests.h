#pragma once
// How a request for help is answered alike in both back-ends of the layer: HelpContext,
// HelpKeyword and SetHelpHandler (window_layer/help.h tells what each does) are defined
// in help_requests.cpp. The help file's text is loaded and the topic's anchor found in
// it; the tests' handler, else the back-end's help window (layer::ShowHelpWindow), is
// given the request. Internal to the layer.

#include "window_layer/help.h"
