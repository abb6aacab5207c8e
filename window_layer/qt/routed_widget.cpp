#include "window_layer/qt/routed_widget.h"

#include <QComboBox>
#include <string>

#include "core/cp1251.h"
#include "window_layer/keys.h"
#include "window_layer/qt/qt_internal.h"

namespace layer {

TShiftState ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

int ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return -1;
  }
}

KeyOutcome RouteKeyEvent(EventTarget* owner, QWidget* widget, QKeyEvent* event) {
  const std::uint16_t vk = VirtualKeyOf(event->key(), event->modifiers());
  const TShiftState shift = ShiftOf(Qt::NoButton, event->modifiers());
  const QString text = event->text();
  const std::u32string ucs4(reinterpret_cast<const char32_t*>(text.toUcs4().constData()),
                            static_cast<std::size_t>(text.toUcs4().size()));
  // F10 takes the keyboard into the form's menu bar; the control never sees the key.
  if (vk == VK_F10 && shift == 0 && owner->SelectMenuBar()) return {false, false, 0};
  // A key with Alt is a system key: its key-down runs, and nothing else; it types no
  // character and the control does not handle it. Only a drop-down box still opens its
  // list on Alt+Down (and closes it on Alt+Up). AltGr is no Alt (IsSystemKey).
  if (IsSystemKey(event->key(), event->modifiers(), ucs4)) {
    owner->RouteKey(vk, shift, -1);
    const bool boxList = (vk == VK_DOWN || vk == VK_UP) && qobject_cast<QComboBox*>(widget) != nullptr;
    return {boxList, false, 0};
  }
  const int typed = KeyCharOf(event->key(), event->modifiers(), ucs4);
  const int handed = owner->RouteKey(vk, shift, typed);
  if (typed < 0) return {true, false, 0};
  if (handed == 0) return {false, false, 0};
  if (handed == typed) return {true, false, 0};
  return {true, true, Cp1251ToUnicode(static_cast<unsigned char>(handed))};
}

void PopUpFieldMenu(QMenu* menu, bool filtered, const QPoint& at) {
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (filtered) {
    for (QAction* action : menu->actions()) {
      const QString text = action->text();
      if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) action->setText(text.left(tab));
    }
  }
  menu->popup(at);
}

}  // namespace layer
