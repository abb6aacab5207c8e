#pragma once
// The root of the window layer's objects and the event signatures of the handlers.
// Handlers take the object that raised the event first, as the forms' handlers do:
//   void Edit1KeyPress(TObject* Sender, char& Key);   // Key := 0 discards the character
//   void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

#include <cstdint>
#include <functional>
#include <string>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// Shift keys and mouse buttons held while an event happened (a bit set).
enum TShiftStateBits : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
using TShiftState = unsigned;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key: the Windows virtual key code (core of window_layer/keys.h); never consumed.
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
// Key: the typed character in Windows-1251; 0 discards it.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
// X, Y: client coordinates of the object under the mouse.
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Binds a method of a form to an event: Edit1.OnKeyPress = Handler(this, &Tzelmarin::Edit1KeyPress);
// The layer runs every bound handler through its one dispatch point (window_layer/dispatch.h).
template <class Form, class... Args>
auto Handler(Form* form, void (Form::*method)(Args...)) {
  return [form, method](Args... args) { (form->*method)(std::forward<Args>(args)...); };
}
