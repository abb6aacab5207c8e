#pragma once
// How a message box is asked for alike in both back-ends of the layer: MessageBox,
// ShowMessage and SetMessageBoxHandler (window_layer/message_box.h tells what each does)
// are defined in message_box_requests.cpp. The tests' handler, else the back-end's box
// (layer::RunMessageBox, RunPlainDialog), is given the text. Internal to the layer.

#include "window_layer/message_box.h"
