// On Windows the system's accessibility reads each window by its caption and each menu
// item by its text: the forms' windows and menus need no names of their own.

#include "zelmarin/accessible_names.h"

void NameWindowsAndMenus() {}

void ApplyAccessibleNamesWhenAsked() { ApplyAccessibleNames(); }
