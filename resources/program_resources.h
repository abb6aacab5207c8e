#ifndef ZELMARIN_PROGRAM_RESOURCES_H
#define ZELMARIN_PROGRAM_RESOURCES_H
// The numbers of zelmarin.exe's resources (zelmarin/zelmarin.rc.in) that the program
// loads: read by the resource compiler and by the window layer's Win32 back-end alike,
// so plain macros only.

// The program's icon (resources/zelmarin.ico, made from resources/zelmarin.xpm by
// tools/xpm_to_ico.py), at 16, 24, 32 and 48 pixels. The only icon of the program, so
// Explorer shows it for the .exe.
#define ZELMARIN_ICON_RESOURCE 1

#endif
