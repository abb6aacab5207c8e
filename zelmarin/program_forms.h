#pragma once
// The program's four windows, created in their fixed order: the main window first
// (it becomes the application's main window and runs FormCreate before the others
// exist), then the extra functions panel, the About box and the memory panel, all
// three hidden.

void CreateProgramForms();
