#pragma once
// The layer's side of the window system: the one text boundary (Windows-1251 <->
// Unicode), colours, fonts and key codes in Qt's terms. Included by the layer's own
// sources and by window tests, never by forms.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <string>

#include "window_layer/colors.h"
#include "window_layer/fonts.h"

// The text boundary. ToQString never fails; FromQString turns a character that the code
// page lacks into '?'.
QString ToQString(const std::string& cp1251);
std::string FromQString(const QString& text);

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);

// The Windows virtual key of a key event, 0 for a key that has none here.
std::uint16_t VirtualKeyOf(int qtKey, unsigned qtModifiers);
// The character a key event gives, in Windows-1251: -1 when it gives none.
int KeyCharOf(int qtKey, unsigned qtModifiers, const std::u32string& text);
// A key pressed with Alt (not AltGr, which types a character of the layout's third
// level): the window system's, not a control's.
bool IsSystemKey(int qtKey, unsigned qtModifiers, const std::u32string& text);
