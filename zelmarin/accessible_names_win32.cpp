// On Windows the system's accessibility names each control by its own window text (the
// buttons' captions, the fields' texts) and each window by its caption; the program's
// table of names and descriptions (accessible_names.cpp) is given through Qt's
// accessibility and is not part of the Win32 build.

#include "zelmarin/accessible_names.h"

void ApplyAccessibleNames() {}
