/*
 * Converts text, colours, fonts and key events from Qt's terms to the layer's, and text back
 * again. The functions keep no state of their own, though a system colour is read from the
 * application's palette at each call. For a key press, RouteKeyEvent takes the virtual key from
 * VirtualKeyOf, then asks IsSystemKey, and only when that says no asks KeyCharOf for the
 * character. Those last two recognise AltGr by the same test, so the test must change in both
 * together.
 */
#include "window_layer/qt/qt_internal.h"

#include <QGuiApplication>
#include <QPalette>

#include "core/cp1251.h"
#include "window_layer/keys.h"

QString ToQString(const std::string& cp1251) {
  QString out;
  out.reserve(static_cast<int>(cp1251.size()));
  // The byte is unsigned so that letters from 0x80 up reach Cp1251ToUnicode as 128 to 255, not as
  // negative numbers.
  for (unsigned char byte : cp1251) out.append(QChar(static_cast<char16_t>(Cp1251ToUnicode(byte))));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  // UCS-4 joins a surrogate pair into one code point, so such a character is converted once, not
  // as two halves.
  for (char32_t c : text.toUcs4()) out += UnicodeToCp1251(c);
  return out;
}

QColor ToQColor(TColor color) {
  // A plain colour carries its own red, green and blue; a system colour without a case below gets
  // the button colour.
  if (!IsSystemColor(color)) return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
  const QPalette palette = QGuiApplication::palette();
  switch (color) {
    case clActiveCaption: return palette.color(QPalette::Active, QPalette::Highlight);
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::WindowText);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clBtnFace:
    default: return palette.color(QPalette::Button);
  }
}

QFont ToQFont(const TFont& font) {
  QFont f(QString::fromStdString(InstalledFontFamily(font.Name)));
  // Qt takes only pixel sizes above zero, so a zero or negative Height becomes 11.
  f.setPixelSize(font.Height > 0 ? font.Height : 11);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

std::uint16_t VirtualKeyOf(int qtKey, unsigned qtModifiers) {
  const bool keypad = (qtModifiers & Qt::KeypadModifier) != 0;
  // Qt's codes for digits and capital letters equal the Windows ones and pass unchanged; a keypad
  // 5 becomes VK_NUMPAD0 + 5.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    return static_cast<std::uint16_t>(keypad ? VK_NUMPAD0 + (qtKey - Qt::Key_0) : qtKey);
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint16_t>(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    return static_cast<std::uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
  }
  switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own, where Windows has the one Tab key.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // Off the keypad a sign stands for the US-layout key that carries it: '*' is Shift+8, hence
    // '8', and '+' shares 187 with '='.
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : '8';
    case Qt::Key_Plus: return keypad ? VK_ADD : 187;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 189;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : 191;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // Shifted digits of the US layout.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Less: return 188;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    default: return 0;
  }
}

bool IsSystemKey(int qtKey, unsigned qtModifiers, const std::u32string& text) {
  if ((qtModifiers & Qt::AltModifier) == 0 || qtKey == Qt::Key_Alt) return false;
  // AltGr arrives as the X server's level-three shift, which is no Alt, or as Ctrl+Alt
  // with the printable character it types.
  const bool ctrl = (qtModifiers & Qt::ControlModifier) != 0;
  return !(ctrl && !text.empty() && text.front() >= 0x20 && text.front() != 0x7F);
}

// The order of the tests matters: keys with a fixed character come first, then Alt, then Ctrl, and
// the event's text decides only when neither is held.
int KeyCharOf(int qtKey, unsigned qtModifiers, const std::u32string& text) {
  const bool ctrl = (qtModifiers & Qt::ControlModifier) != 0;
  const bool alt = (qtModifiers & Qt::AltModifier) != 0;
  switch (qtKey) {
    // With Ctrl held these two give other characters: line feed and delete.
    case Qt::Key_Backspace: return ctrl ? 127 : 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ctrl ? 10 : 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return -1;  // moves the focus, gives no character
    default: break;
  }
  if (alt) {
    // Ctrl+Alt with a printable character is AltGr (IsSystemKey): that character.
    if (!ctrl || text.empty() || text.front() < 0x20 || text.front() == 0x7F) return -1;
    // Without the unsigned cast, byte 0xFF would become -1 where char is signed, and so read as no
    // character.
    return static_cast<unsigned char>(UnicodeToCp1251(text.front()));
  }
  if (ctrl) {
    // Worked out from the key, not from the text: Ctrl+C gives 3.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey - Qt::Key_A + 1;
    return -1;
  }
  if (text.empty()) return -1;
  const char32_t c = text.front();
  if (c < 0x20 || c == 0x7F) return -1;
  return static_cast<unsigned char>(UnicodeToCp1251(c));
}
