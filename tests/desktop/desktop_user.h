#pragma once
// Window tests on a real desktop: an X server with a window manager (started around the
// test program by with_window_manager.sh). The program's forms live on the test
// program's main thread, which runs the message loop and every modal loop as the
// program does; a second thread plays the user: it moves the mouse, clicks and types
// through the X server (XTest), so that the window manager sees and handles the input as
// it would a person's, and it reads what the window manager made of the windows from the
// X server itself.
//
//   TEST_F(DesktopTest, AboutBoxClosesWithAltF4) {
//     RunAsUser([&](DesktopUser& user) {
//       user.ChooseMenu("N4");
//       const Window box = user.WaitForWindow("AboutForm");
//       user.PressKeys({XK_Alt_L, XK_F4});
//       user.WaitUntil([] { return !AboutForm->Visible(); }, "the About box closes");
//     });
//   }
//
// Every wait is for a condition, with a guard against a stall only (no test asserts on
// how long anything takes).

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

class QWidget;
class TForm;
struct _XDisplay;

// X's own types, without Xlib's macros in every test (Window and KeySym as Xlib has them).
using Window = unsigned long;
using KeySym = unsigned long;

// Points and rectangles as tests print them.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}

// A window's outer rectangle (frame included) and its frame's widths, as the X server
// and the window manager report them.
struct FrameGeometry {
  QRect outer;                                   // screen pixels
  QRect client;                                  // screen pixels
  int left = 0, right = 0, top = 0, bottom = 0;  // _NET_FRAME_EXTENTS
};

class DesktopUser {
 public:
  DesktopUser();
  ~DesktopUser();
  DesktopUser(const DesktopUser&) = delete;
  DesktopUser& operator=(const DesktopUser&) = delete;

  // ---- The program's side (run on its thread) ----
  // Runs `fn` on the program's thread, inside whatever loop runs there now, and returns
  // when it has run.
  void OnProgram(const std::function<void()>& fn);
  template <class T>
  T Read(const std::function<T()>& fn) {
    T value{};
    OnProgram([&] { value = fn(); });
    return value;
  }
  // Waits until `condition` (run on the program's thread) holds. A condition that never
  // comes true fails the test with `what` once nothing has changed for the stall guard.
  bool WaitUntil(const std::function<bool()>& condition, const std::string& what);
  // The same for a condition on the X server (run on this thread).
  bool WaitUntilX(const std::function<bool()>& condition, const std::string& what);

  // The centre of a control (or a point of it, in its client pixels) in screen pixels.
  QPoint CentreOf(const std::string& form, const std::string& control);
  // A form's X window (the client window the window manager decorates); 0 before the
  // form's window exists.
  Window XWindowOf(const std::string& form);
  // Waits until the form's window is mapped and viewable, and returns it.
  Window WaitForWindow(const std::string& form);
  // The same for a window of the program that is no form (message boxes, the help
  // window), by its object name.
  Window WaitForWidget(const std::string& objectName);

  // ---- Input through the X server ----
  // The user's pace: fast (each event as soon as the one before is sent, as a script
  // types) or a person's (a pause before each click and key, the button and the key
  // held down a moment).
  enum class Pace { Fast, Human };
  void SetPace(Pace pace) { pace_ = pace; }
  void MoveMouse(QPoint screen);
  QPoint Pointer();  // where the X server has the pointer
  void Click(QPoint screen);
  void Click(const std::string& form, const std::string& control) {
    WaitUntilInPlace(form);
    Click(CentreOf(form, control));
  }
  // Waits until the form's window stands where the program placed it: a person clicks
  // into a window that stands still, and a window manager that states the frame only
  // after the map moves the window once more (the program places it again then).
  void WaitUntilInPlace(const std::string& form);
  // Clicks a control and waits until the program has the click: a window manager that
  // activates windows on a click holds the click back while it does, and a key typed
  // meanwhile would overtake it, as it would a very fast user's.
  void ClickAndWait(const std::string& form, const std::string& control);
  // Presses the keys in order and releases them in reverse (a chord: {XK_Alt_L, XK_F4}).
  void PressKeys(std::initializer_list<KeySym> keys);
  // Types digits, ',', '-', '+', '*', '/', '^' and Enter ("\r"), Escape ("\x1b").
  void Type(const std::string& keys);
  // Opens a menu item of the main window by clicking its menu bar entry (and the
  // entry of its submenu).
  void ChooseMenu(const std::string& itemName);

  // ---- Requests a pager or task bar sends the window manager ----
  void Iconify(Window window);               // WM_CHANGE_STATE IconicState (ICCCM)
  void CloseByWindowManager(Window window);  // _NET_CLOSE_WINDOW, as the close button
  // _NET_MOVERESIZE_WINDOW: the frame's top-left corner to `outer`, the size kept. The
  // program sees the move as it sees a drag of the title bar (the window manager's
  // ConfigureNotify).
  void MoveByWindowManager(Window window, QPoint outer);

  // ---- What the X server knows ----
  bool Viewable(Window window);
  FrameGeometry Frame(Window window);
  // The rectangle of the frame window that the window manager draws around `window`, as
  // it stands now (empty while it is not on the screen).
  QRect DrawnFrame(Window window);
  Window ActiveWindow();  // _NET_ACTIVE_WINDOW of the root window
  // Whether the window manager stacks `upper` above `lower` (_NET_CLIENT_LIST_STACKING).
  bool StackedAbove(Window upper, Window lower);
  // The screen's rectangle (the root window's).
  QRect Screen();
  Window TransientFor(Window window);
  std::vector<std::string> AtomList(Window window, const char* property);
  std::vector<long> Cardinals(Window window, const char* property, const char* type = "CARDINAL");
  std::string Utf8Property(Window window, const char* property);
  // The X window the keyboard input goes to.
  Window KeyboardFocus();
  bool Connected() const { return display_ != nullptr; }
  // Waits until the X server has handled every request sent so far.
  void Sync();

 private:
  _XDisplay* display_ = nullptr;
  Pace pace_ = Pace::Fast;
  void Pause(int milliseconds);
  void ActivateAsTheCompositorWould(QPoint screen);
};

// The program's four forms, created as start-up creates them, with the main window shown
// on the desktop; every test starts afresh.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs `scenario` on the user's thread while this thread runs the message loop; when
  // the scenario ends, every window the program opened besides the main window is put
  // away so that no modal loop outlives the test.
  void RunAsUser(const std::function<void(DesktopUser&)>& scenario);
};

// Every key press the program's widgets receive, in order: the widget's object name and
// the text of the key (first receiver only, before any handling).
struct ReceivedKey {
  std::string widget;
  std::string window;
  QString text;
};
std::vector<ReceivedKey> ReceivedKeys();  // on the program's thread
void ForgetReceivedKeys();
// What the program's widgets and windows received since ForgetEvents: button presses
// and releases, focus changes with their reasons, activations, keys; one a line.
std::string EventTrace();
void ForgetEvents();
