// The hint strip: the mouse-move handlers that explain what lies under the mouse.

#include "zelmarin1/main_window.h"

void Tzelmarin::FormMouseMove(TObject*, TShiftState, int, int) {}

void Tzelmarin::Edit2MouseMove(TObject*, TShiftState, int, int) {}

void Tzelmarin::Button1MouseMove(TObject*, TShiftState, int, int) {}

void Tzelmarin::Button3MouseMove(TObject*, TShiftState, int, int) {}

void Tzelmarin::Button4MouseMove(TObject*, TShiftState, int, int) {}

void Tzelmarin::Button5MouseMove(TObject*, TShiftState, int, int) {}
