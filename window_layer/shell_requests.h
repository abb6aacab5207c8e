#pragma once
// How the shell's "open" is asked for alike in both back-ends of the layer: ShellExecute
// and SetShellHandler (window_layer/shell.h tells what each does) are defined in
// shell_requests.cpp. Only the verb "open" goes on, to the tests' handler, else to the
// back-end's opener (layer::OpenWithDesktop). Internal to the layer.

#include "window_layer/shell.h"
