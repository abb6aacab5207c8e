#pragma once
// TForm: a window with a client area that holds the controls, an optional main menu,
// and the form's own background events (OnMouseMove etc. of the form fire only where
// no control is under the mouse).
//
// A form's place is its outer frame (OuterLeft, OuterTop, OuterWidth, OuterHeight): the
// whole window with the frame and title bar that the window system adds, in screen
// pixels, as every placement rule counts. ClientWidth/ClientHeight is the surface under
// the menu that the controls are placed on. A form has no parent, so TControl's Left,
// Top, Width, Height, SetLeft, SetTop and SetBounds, in a parent's client pixels, are no
// form's.
//
// The window's style is settled when the application creates the form
// (TApplication::CreateForm): the layer fills the standard creation parameters from
// BorderStyle and BorderIcons and hands them to the virtual AdjustWindowStyle, which a
// form may override:
//   void AdjustWindowStyle(TCreateParams& Params) override {
//     TForm::AdjustWindowStyle(Params);            // the standard parameters first
//     Params.Style ^= WS_THICKFRAME | WS_MAXIMIZEBOX;
//   }
//
// A form and its controls exist, with their state and handlers, from their making. The
// windows of the window system that show them (the form's own and its controls') may be
// made later, when they are first needed: at the form's first showing, or when anything
// asks for one of them or for what only they know (MakeWindows). Until then the layer's
// work on them waits, in its order, and is done then as it would have been at once.

#include <functional>
#include <string>
#include <vector>

#include "window_layer/control.h"
#include "window_layer/window_style.h"

class TMainMenu;

// Answers of a form's hit test (window_layer/drag.h tells what HTCAPTION does).
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;

class TForm : public TControl {
 public:
  explicit TForm(std::string name);
  ~TForm() override;

  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // The outer frame, screen pixels.
  int OuterLeft() const;
  int OuterTop() const;
  int OuterWidth() const;
  int OuterHeight() const;
  void SetOuterLeft(int left);
  void SetOuterTop(int top);
  // A place in a parent's client pixels (TControl's) is no form's.
  int Left() const = delete;
  int Top() const = delete;
  int Width() const = delete;
  int Height() const = delete;
  void SetLeft(int) = delete;
  void SetTop(int) = delete;
  void SetBounds(int, int, int, int) = delete;
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);

  void SetBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }
  void SetBorderIcons(unsigned icons) { borderIcons_ = icons; }
  const TCreateParams& CreationParams() const { return params_; }

  // Layered translucency: 255 opaque (the default), 0 invisible.
  void SetAlphaBlendValue(int alpha);
  int AlphaBlendValue() const { return alpha_; }

  bool Visible() const;
  void Show();  // shows the window modeless and brings it to the front
  void Hide();
  void Close();  // the main form's Close ends the message loop
  // Shows the form modally: the other windows take no input until it closes.
  void ShowModal();
  bool Active() const;
  // The window's icon from a resource of the program or a file.
  void SetIcon(const std::string& imagePath);
  // The window's icon from a picture in the XPM format compiled into the program
  // (#include "resources/zelmarin.xpm"); read as it is, without the image plugins.
  void SetIcon(const char* const* xpm);

  TMainMenu* Menu() const { return menu_; }
  // The keyboard goes to the menu bar, its first item selected, as F10 does (menu.h
  // tells the keys there); false when the form has no menu shown.
  bool SelectMenuBar() override;

  // The window-creation step; the base fills the standard parameters.
  virtual void AdjustWindowStyle(TCreateParams& Params);
  // The non-client hit test for a point of the client surface not covered by a
  // control that takes the mouse itself. HTCAPTION makes a left press there drag the
  // window, as on a title bar. The base answers `defaultAnswer` (HTCLIENT).
  virtual int HitTest(int x, int y, int defaultAnswer);

  TNotifyEvent OnCreate;
  TNotifyEvent OnClose;

  // The control of that name on this form, or nullptr.
  TControl* FindControl(const std::string& name) const;
  const std::vector<TControl*>& Controls() const { return controls_; }

  // ---- Used by the layer itself ----
  void RegisterControl(TControl* control);
  void UnregisterControl(TControl* control);
  void CreateHandle();  // runs AdjustWindowStyle and applies the window kind
  layer::NativeWidget* Window() const {
    MakeWindows();
    return window_;
  }
  // Makes the windows of the form and its controls now, if they wait to be made, doing
  // the work on them that waited, in its order.
  void MakeWindows() const;
  bool WindowsMade() const { return windowsMade_; }
  // Runs `step`, work on the form's or a control's window, now, or when MakeWindows
  // makes them.
  void WhenWindowsMade(std::function<void()> step);
  void AttachMenu(TMainMenu* menu, layer::NativeWidget* bar);
  void ApplyTabOrder();
  bool Modal() const { return modal_; }
  bool HandleCreated() const { return handleCreated_; }
  // Runs the controls' FormShowing once: when the form is first shown, or earlier when
  // the geometry of one of its controls is read.
  void PrepareControls();
  bool ControlsPrepared() const { return controlsPrepared_; }

 protected:
  void ApplyColor() override;

 private:
  void KeepOverMainWindow();
  // The back-end's shares of CreateHandle, ApplyTabOrder and PrepareControls: the window
  // takes the style of the creation parameters (params_); the window system's tab order
  // follows `ordered`; the fonts and colours that waited for the form to be prepared are
  // given to the widgets.
  void ApplyWindowStyle();
  void LinkTabOrder(const std::vector<TControl*>& ordered);
  void ApplyWaitingAppearance();
  // The control that the window gives the focus to when it opens: the first in tab order
  // whose window takes the focus (the back-end's TakesFocusOnOpening), is enabled and is
  // visible; nullptr when there is none.
  TControl* FirstFocusControl() const;
  static bool TakesFocusOnOpening(const TControl& control);
  layer::NativeWidget* window_;
  TMainMenu* menu_ = nullptr;
  layer::NativeWidget* menuBar_ = nullptr;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TCreateParams params_;
  int alpha_ = 255;
  bool handleCreated_ = false;
  // False while the windows wait to be made (the Qt back-end's forms start so, the Win32
  // back-end makes them at once); the work on them that waits till then.
  mutable bool windowsMade_ = true;
  mutable std::vector<std::function<void()>> waitingForWindows_;
  bool controlsPrepared_ = false;
  bool modal_ = false;
  std::vector<TControl*> controls_;
};

// The forms that exist, in the order they were made (the application makes them, the
// main window first), the main form (the first of them, nullptr when there is none),
// and the form whose window is active, else the main form (the owner of dialogs).
const std::vector<TForm*>& LiveForms();
TForm* MainForm();
TForm* ActiveForm();

// Tests replace the modal loop of ShowModal: the form is shown modal, the handler runs
// (it may look at the form and click in it), then the form is hidden and ShowModal
// returns. An empty handler restores the real loop.
using TModalHandler = std::function<void(TForm& form)>;
TModalHandler SetModalHandler(TModalHandler handler);

// ---- Used by the layer itself ----
namespace layer {
// A form adds itself to the live forms when it is made and takes itself out when it goes.
void AddLiveForm(TForm* form);
void RemoveLiveForm(TForm* form);
// The handler that stands in for the modal loop, empty for the real loop.
TModalHandler CurrentModalHandler();
}  // namespace layer
