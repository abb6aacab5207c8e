#pragma once
// The items of a main menu as both back-ends of the layer keep them: TMenuItem's Add,
// Find and Click and TMainMenu's Add and Find (window_layer/menu.h tells what each does)
// are defined in menu_items.cpp; the back-ends' menu.cpp hold the window system's menus
// (the items' constructor and TMenuItem::MakeSubmenu). Internal to the layer.

#include "window_layer/menu.h"
