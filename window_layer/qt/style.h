#pragma once
// The look of every window: Qt's Fusion style, whose pictures for a menu bar's overflow
// button are read only when such a button is first drawn (a menu bar makes that button
// when it is made, and Fusion would decode its three images there, though a fixed-size
// window whose menu fits never shows it).

class QStyle;

// A new style for QApplication::setStyle; nullptr when Qt has no Fusion style.
QStyle* CreateProgramStyle();
