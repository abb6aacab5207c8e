// The running calculation in the first input: Edit1 as a keyboard calculator.

#include "zelmarin1/main_window.h"

void Tzelmarin::Edit1KeyPress(TObject*, char&) {}
