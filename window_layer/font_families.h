#pragma once
// The installed font families as both back-ends of the layer answer for them:
// InstalledFontFamily and InstalledNarrowFamily (window_layer/fonts.h tells what each
// does) are defined in font_families.cpp, over the back-end's layer::FamilyInstalled and
// LookUpDrawnFamily. Internal to the layer.

#include "window_layer/fonts.h"
