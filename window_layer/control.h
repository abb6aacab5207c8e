#pragma once
// TControl: what every control and form shares. Position and size are in the client
// pixels of the parent (96-DPI pixels; the window system scales them on high-DPI
// screens).
//
// Every control and form carries its name in the window system, where a program that
// drives the windows (a test) finds it: in the Qt back-end as the object name of its
// widget (a form's on its client surface; its outer window is named with "Window"
// added), in the Win32 back-end as the property "ZelmarinName" of its window (a form's
// window is its client surface too), which holds a global atom of the name:
//   wchar_t name[256];
//   GlobalGetAtomNameW(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, L"ZelmarinName"))), name, 256);
// reads it from any program (an atom's name compares without regard to case).
//
// Mouse events: OnMouseDown/OnMouseUp with the button, OnClick after a press and
// release of the left button inside the control, OnDblClick on the second press of a
// double click (which raises no OnClick), OnMouseMove on every move over the control,
// with or without a button held. Positions are the control's client coordinates. A
// control takes its own mouse events: the form's background events fire only where no
// control is under the mouse.
//
// Keys (controls that take the focus): OnKeyDown first, with the virtual key code, never
// consumed; then, for a key that gives a character (printable, Backspace 8, Enter 13,
// Escape 27, Ctrl+letter 1 to 26), OnKeyPress with that character in Windows-1251 by
// reference: 0 discards it, another value is handled instead. F1 then asks the help
// system for the control's help context or keyword (window_layer/help.h).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "window_layer/colors.h"
#include "window_layer/event_target.h"
#include "window_layer/fonts.h"
#include "window_layer/native.h"
#include "window_layer/object.h"

class TForm;

enum class TCursor { crDefault, crHandPoint };

class TControl : public TObject, public layer::EventTarget {
 public:
  ~TControl() override;

  const std::string& Name() const { return name_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetBounds(int left, int top, int width, int height);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetCursor(TCursor cursor);

  bool Visible() const;
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // Keyboard focus. SetFocus also makes the control's window the active one.
  void SetFocus();
  bool Focused() const;
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order);  // the form links its controls in this order
  void SetTabStop(bool tabStop);

  // The name that assistive technology (a screen reader) reads for the control, in the
  // layer's code page; a change is announced as such. The Qt back-end gives it to every
  // control (a drop-down box to its edit too). On Windows every control carries it as its
  // MSAA name where the system annotates names (oleacc's property services; Wine has
  // none), and a control that does not draw its window text (a picture button, a panel)
  // also carries it as that text, which Windows' accessibility reads otherwise; any other
  // control is then read by the text it shows: false says so.
  bool SetAccessibleName(const std::string& name);
  // The description, read after the name, in the layer's code page. The words that
  // SetColorMeaning gave the control's present colour come first ("<words>. <description>"),
  // so that the description says what the colour shows; each change is announced as a
  // change of the description. On Windows it is the MSAA description where the system
  // annotates one, and nothing otherwise.
  void SetAccessibleDescription(const std::string& description);
  // What the control's colour tells a sighted user, in words for assistive technology
  // (a result field's "устарел" while it is maroon): whenever the control takes `color`,
  // its description begins with `words`. One meaning a colour; a colour without one adds
  // nothing.
  void SetColorMeaning(TColor color, const std::string& words);

  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  const std::string& HelpKeyword() const { return helpKeyword_; }
  void SetHelpKeyword(std::string keyword) { helpKeyword_ = std::move(keyword); }

  // The form that holds the control (the form itself for a form).
  TForm* OwnerForm() const { return form_; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;

  // ---- Used by the layer itself ----
  // The control's window in the window system; asking for it makes the windows of its
  // form, which may wait until they are needed (TForm::MakeWindows).
  layer::NativeWidget* Widget() const;
  // The routing of the window system's events; each handler runs through Dispatch.
  // RouteKey runs OnKeyDown, the help on F1, then OnKeyPress for `character` (-1 for a
  // key that gives none); returns the character to hand on, 0 when it was discarded.
  int RouteKey(std::uint16_t virtualKey, TShiftState shift, int character) override;
  // button: 0 left, 1 right, 2 middle, -1 another one.
  void RouteMousePress(int button, TShiftState shift, int x, int y, bool doubleClick) override;
  void RouteMouseRelease(int button, TShiftState shift, int x, int y, bool inside) override;
  void RouteMouseMove(TShiftState shift, int x, int y) override;
  // True when a press at (x, y) of this control starts a move of its window instead
  // (the form's hit test answers HTCAPTION there); the move has then begun.
  bool StartsWindowMove(int button, int x, int y) override;
  // F10: the keyboard goes to the menu bar of the control's form (TForm::SelectMenuBar).
  bool SelectMenuBar() override;
  // A click that the window system raises itself (buttons).
  void RouteClick();
  // The form is about to be shown for the first time, or the geometry of one of its
  // controls is read (TForm::PrepareControls): work that only a shown form needs
  // (measuring texts) waits until then.
  virtual void FormShowing() {}
  // The widget has just been given the control's font (UpdateAppearance).
  virtual void FontApplied() {}
  // Gives the widget the font and colours set since it last had them, unless its form
  // has not been prepared yet (TForm::PrepareControls does it then, parents first): a
  // text laid out in a font not used before makes the window system load that font, and
  // a hidden form's fonts would be loaded at start-up for nothing.
  void UpdateAppearance();

 protected:
  // A control on `parent` (a form or a panel); the widget is made by the subclass.
  TControl(TControl* parent, std::string name);
  // Runs `step`, work on the control's window, now, or when its form makes its windows
  // (TForm::WhenWindowsMade).
  void WithWindow(std::function<void()> step);
  // Attaches the widget, names it, gives it the parent's client widget and the
  // default font; called once by the constructor of the subclass.
  void Attach(layer::NativeWidget* widget);
  virtual void ApplyColor();
  // The colours are to be applied again (ApplyColor, through UpdateAppearance).
  void ColorChanged();
  TControl* Parent() const { return parent_; }
  // Sets the form; for forms, which have no parent.
  void SetOwnerForm(TForm* form) { form_ = form; }
  // Buttons raise OnClick from the window system's own click, not from press/release.
  void SetClicksFromWidget() { clicksFromWidget_ = true; }
  // Labels and the form's surface answer the form's hit test; windowed controls do not.
  void SetAnswersHitTest() { answersHitTest_ = true; }

 private:
  void PrepareForm() const;
  // The description with the words of the present colour; given to the window system
  // (ShowAccessibleDescription) when it changed.
  void UpdateAccessibleDescription();
  void ShowAccessibleDescription(const std::string& description);
  std::string name_;
  TControl* parent_;
  TForm* form_ = nullptr;
  layer::NativeWidget* widget_ = nullptr;
  TColor color_ = clBtnFace;
  TFont font_;
  bool fontPending_ = false;       // font_ not given to the widget yet
  bool textColorPending_ = false;  // nor the font's colour (once SetFont was called)
  bool colorPending_ = false;      // nor color_
  int tabOrder_ = -1;
  std::string accessibleDescription_;
  std::vector<std::pair<TColor, std::string>> colorMeanings_;
  std::string shownDescription_;
  int helpContext_ = 0;
  std::string helpKeyword_;
  bool clickPending_ = false;
  bool clicksFromWidget_ = false;
  bool answersHitTest_ = false;
};
