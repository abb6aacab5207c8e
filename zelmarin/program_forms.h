#pragma once
// The program's four windows, created in their fixed order: the main window first
// (it becomes the application's main window and runs FormCreate before the others
// exist), then the extra functions panel, the About box and the memory panel, all
// three hidden.

void CreateProgramForms();

class TExceptClass;

// The start-up before the windows are made: `handler` (when given) becomes the application's failure
// hook before anything else runs, the window system starts, and the application gets its
// title "zelmarin" and its help file "DEDAVI.HLP". Exits, after one line, without a display.
void InitializeProgram(int& argc, char** argv, TExceptClass* handler);
