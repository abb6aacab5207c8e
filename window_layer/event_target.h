#pragma once
// What the layer's widgets hand the window system's mouse and key events to: the
// control that owns the widget (TControl is one, window_layer/control.h tells what each
// call does). The Qt back-end's widgets (window_layer/qt/routed_widget.h) know their
// control only as this, so that they sit below the controls and the forms. Internal to
// the layer.

#include <cstdint>

#include "window_layer/object.h"

namespace layer {

class EventTarget {
 public:
  virtual int RouteKey(std::uint16_t virtualKey, TShiftState shift, int character) = 0;
  virtual void RouteMousePress(int button, TShiftState shift, int x, int y, bool doubleClick) = 0;
  virtual void RouteMouseRelease(int button, TShiftState shift, int x, int y, bool inside) = 0;
  virtual void RouteMouseMove(TShiftState shift, int x, int y) = 0;
  virtual bool StartsWindowMove(int button, int x, int y) = 0;
  // F10: the keyboard goes to the menu bar of the control's form; false when it has none.
  virtual bool SelectMenuBar() = 0;

 protected:
  ~EventTarget() = default;
};

}  // namespace layer
