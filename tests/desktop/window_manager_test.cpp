// The program on a desktop with a window manager: modal dialogs and message boxes as the
// window manager sees them and however they go away, the keyboard after a click on a
// side panel, the placement rules on the outer frames, and the help window with its
// title, icon, frame and links. Input goes through the X server, so the window manager
// takes part as it does for a user.

#include <X11/keysym.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "core/cp1251.h"
#include "tests/desktop/desktop_user.h"
#include "window_layer/application.h"
#include "zelmarin1/main_window.h"

namespace {

using WindowManagerTest = DesktopTest;

std::string Text(const TEdit& edit) { return Cp1251ToUtf8(edit.Text()); }

// What a window asks of the window manager in its Motif hints: functions (word 1) and
// decorations (word 2), each with a minimise and a maximise bit.
struct AskedButtons {
  bool minimise = true, maximise = true;
};
AskedButtons Asked(DesktopUser& user, Window window) {
  const std::vector<long> hints = user.Cardinals(window, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  AskedButtons asked;
  if (hints.size() < 3) return asked;
  const bool functions = (hints[0] & 1) != 0 && (hints[1] & 1) == 0;    // MWM_HINTS_FUNCTIONS, not MWM_FUNC_ALL
  const bool decorations = (hints[0] & 2) != 0 && (hints[2] & 1) == 0;  // MWM_HINTS_DECORATIONS
  asked.minimise = !(functions && (hints[1] & 8) == 0) && !(decorations && (hints[2] & 32) == 0);
  asked.maximise = !(functions && (hints[1] & 16) == 0) && !(decorations && (hints[2] & 64) == 0);
  return asked;
}

// A dialog that belongs to the main window: transient for it, typed as a dialog, asking
// for neither a minimise nor a maximise button, and carrying the program's icon.
void ExpectDialogOfTheMainWindow(DesktopUser& user, Window dialog, Window main, const std::string& what) {
  EXPECT_EQ(user.TransientFor(dialog), main) << what << " is not transient for the main window";
  const std::vector<std::string> types = user.AtomList(dialog, "_NET_WM_WINDOW_TYPE");
  EXPECT_TRUE(!types.empty() && types.front() == "_NET_WM_WINDOW_TYPE_DIALOG") << what << " is not typed a dialog";
  const AskedButtons asked = Asked(user, dialog);
  EXPECT_FALSE(asked.minimise) << what << " asks for a minimise button";
  EXPECT_FALSE(asked.maximise) << what << " asks for a maximise button";
  // The program's own icon (a window without one gets the window manager's).
  const std::vector<long> icon = user.Cardinals(dialog, "_NET_WM_ICON");
  EXPECT_TRUE(icon.size() > 2 && icon == user.Cardinals(main, "_NET_WM_ICON")) << what << " lacks the program's icon";
}

// The window's ICCCM state (1 normal, 3 iconic; the second word names an icon window,
// which xfwm4 sets).
long StateOf(DesktopUser& user, Window window) {
  const std::vector<long> state = user.Cardinals(window, "WM_STATE", "WM_STATE");
  return state.empty() ? 0 : state.front();
}

// Whether the window manager sees the user's input. In a Wayland session the user's
// clicks and keys reach the program through Xwayland's XTest, past the compositor, whose
// key bindings (Alt+F4) and activation of a clicked window they therefore do not reach.
bool WindowManagerSeesTheInput() {
  const char* session = std::getenv("XDG_SESSION_TYPE");
  return session == nullptr || std::string(session) != "wayland";
}
// Whether the window manager, having activated a window of the program the program did
// not ask for (a clicked panel, after the click reached the program; another window
// once a box went away), gives the window the program asks for the activation. fluxbox
// now and then keeps its own choice, and the compositors of the Wayland sessions choose
// without the input they did not see; the program hands the keys that reach its other
// windows to the field meanwhile, which the tests check.
bool HonoursTheActivationAfterALateOne() {
  const char* session = std::getenv("ZELMARIN_DESKTOP_SESSION");
  const std::string name = session != nullptr ? session : "";
  return name != "fluxbox" && WindowManagerSeesTheInput();
}

// A person types once the keyboard is in one of the program's windows (the window
// manager's focus): a key typed while the window manager still moves the focus after a
// window closed, or after a click, reaches no program at all.
bool KeyboardInTheProgram(DesktopUser& user) {
  return user.WaitUntilX(
      [&] {
        const Window focus = user.KeyboardFocus();
        return focus != 0 && (focus == user.XWindowOf("zelmarin") || focus == user.XWindowOf("DopForm") ||
                              focus == user.XWindowOf("MemoryForm"));
      },
      "the keyboard is in one of the program's windows");
}

// The main window takes input again, in the normal state (the window manager did not
// leave it minimised): a click on "C" of the first row gives the first input the focus,
// and a key typed then reaches it. Before that click the keyboard is in `active` (the
// window that had it before the box opened; the main window unless told).
void ExpectMainWindowTakesInput(DesktopUser& user, Window main, const std::string& after, Window active = 0) {
  if (active == 0) active = main;
  // The window manager shows a window that comes back from being minimised in steps (its
  // frame grows from the title bar), and takes no clicks meanwhile. (Some draw a frame
  // window larger than the frame they state, with borders to grab beyond it.)
  ASSERT_TRUE(user.WaitUntilX(
      [&] {
        return user.Viewable(main) && StateOf(user, main) == 1 &&
               user.DrawnFrame(main).contains(user.Frame(main).outer);
      },
      "the main window is shown whole in the normal state after " + after));
  if (HonoursTheActivationAfterALateOne()) {
    EXPECT_TRUE(
        user.WaitUntilX([&] { return user.ActiveWindow() == active; },
                        (active == main ? "the main window is active after " : "the panel is active after ") + after));
  }
  user.ClickAndWait("zelmarin", "Button4");
  EXPECT_TRUE(user.WaitUntil([] { return zelmarin->Edit1.Focused() && zelmarin->Edit1.Text().empty(); },
                             "\"C\" gives the first input the focus after " + after));
  EXPECT_TRUE(KeyboardInTheProgram(user)) << "after " << after;
  ForgetReceivedKeys();
  user.Type("7");
  if (!user.WaitUntil([] { return zelmarin->Edit1.Text() == "7"; }, "a key reaches the first input after " + after)) {
    for (const ReceivedKey& key : ReceivedKeys())
      ADD_FAILURE() << "the key went to " << key.window << "." << key.widget;
  }
}

// Started as the session starts a program (no platform chosen for it), the program
// runs on the session's X display: under a Wayland compositor with Xwayland too, where
// only the X display lets it place its windows.
TEST_F(WindowManagerTest, RunsOnTheSessionsXDisplay) {
  EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr) << "the session chose the platform";
  EXPECT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
}

bool WindowManagerSeesTheKeys(DesktopUser&, Window) { return WindowManagerSeesTheInput(); }

// Whether the window manager lets the user minimise `window` (its title bar or menu
// offers it: openbox does on every window, whatever the window asks; xfwm4, marco and
// fluxbox not on a dialog that asks for no minimise button).
bool OffersMinimising(DesktopUser& user, Window window) {
  const std::vector<std::string> allowed = user.AtomList(window, "_NET_WM_ALLOWED_ACTIONS");
  return std::find(allowed.begin(), allowed.end(), "_NET_WM_ACTION_MINIMIZE") != allowed.end();
}

// The ways a modal window goes away: the window manager minimising it, where it offers
// that, which closes it and brings back the program's windows that the window manager
// took down with it; its close button; Alt+F4. The About box comes back whole after it
// was minimised. A way the window manager does not offer is left out.
struct WayToClose {
  const char* name;
  void (*close)(DesktopUser&, Window);
  bool (*offered)(DesktopUser&, Window) = nullptr;  // null: always
};
// clang-format off
const WayToClose kWaysToClose[] = {
    {"minimising it", [](DesktopUser& user, Window w) { user.Iconify(w); }, OffersMinimising},
    {"the close button", [](DesktopUser& user, Window w) { user.CloseByWindowManager(w); }},
    {"Alt+F4", [](DesktopUser& user, Window) { user.PressKeys({XK_Alt_L, XK_F4}); }, WindowManagerSeesTheKeys},
};
// clang-format on
bool Offered(const WayToClose& way, DesktopUser& user, Window window) {
  return way.offered == nullptr || way.offered(user, window);
}

TEST_F(WindowManagerTest, AboutBoxIsAModalDialogThatEndsCleanlyHoweverItGoesAway) {
  RunAsUser([&](DesktopUser& user) {
    const Window main = user.WaitForWindow("zelmarin");
    for (const WayToClose& way : kWaysToClose) {
      SCOPED_TRACE(way.name);
      user.ClickAndWait("zelmarin", "Button4");
      ASSERT_TRUE(user.WaitUntil([] { return zelmarin->Edit1.Text().empty(); }, "the first input is emptied"));
      user.ChooseMenu("N4");
      const Window box = user.WaitForWindow("AboutForm");
      ASSERT_TRUE(user.WaitUntilX([&] { return user.ActiveWindow() == box; }, "the About box is active"));
      ExpectDialogOfTheMainWindow(user, box, main, "the About box");
      // While the box is up, the main window takes no input.
      user.Click("zelmarin", "Edit1");  // taken by no one while the box is up
      user.Type("5");
      if (!Offered(way, user, box)) {
        user.CloseByWindowManager(box);
        ASSERT_TRUE(user.WaitUntil([] { return !AboutForm->Visible(); }, "the About box is closed"));
        continue;
      }
      way.close(user, box);
      ASSERT_TRUE(user.WaitUntil([] { return !AboutForm->Visible() && !AboutForm->Modal(); },
                                 std::string("the About box is closed by ") + way.name));
      EXPECT_EQ(Text(zelmarin->Edit1), "") << "a key reached the main window under the modal box";
      ExpectMainWindowTakesInput(user, main, way.name);
      if (HasFatalFailure()) return;
    }
  });
}

// The program's message boxes: "Ошибка ввода" (both inputs empty, Enter in the second),
// "Вычисление" (two numbers, no operation) and the error report (a factorial too big,
// after which the keyboard stays on the functions panel that was clicked).
struct BoxCase {
  const char* caption;
  const char* objectName;
  void (*raise)(DesktopUser&);
  const char* activeAfter;
  const char* focusAfter;  // the control of that window with the focus once the box is closed
};
const BoxCase kBoxes[] = {
    {"Ошибка ввода", "MessageBox",
     [](DesktopUser& user) {
       user.ClickAndWait("zelmarin", "Edit2");
       user.Type("\r");
     },
     "zelmarin", "Edit1"},  // the first value is missing: the calculation sends the focus there
    {"Вычисление", "MessageBox",
     [](DesktopUser& user) {
       user.ClickAndWait("zelmarin", "Edit1");
       user.Type("2");
       user.ClickAndWait("zelmarin", "Edit2");
       user.Type("3\r");
     },
     "zelmarin", "ComboBox1"},  // no operation: the calculation sends the focus to the box
    {"zelmarin", "PlainDialog",
     [](DesktopUser& user) {
       if (!user.Read<bool>([] { return DopForm->Visible(); })) user.ChooseMenu("N1");
       user.WaitForWindow("DopForm");
       user.ClickAndWait("zelmarin", "Edit1");
       user.Type("1755");
       user.ClickAndWait("DopForm", "FactorButton");
     },
     "DopForm", "FactorButton"},  // the failure ends the click before the field would take the focus
};

const WayToClose kWaysToCloseABox[] = {
    kWaysToClose[0],
    kWaysToClose[1],
    {"Escape", [](DesktopUser& user, Window) { user.Type("\x1b"); }},
};

TEST_F(WindowManagerTest, MessageBoxesBelongToTheMainWindowShowTheirCaptionAndEndCleanly) {
  RunAsUser([&](DesktopUser& user) {
    const Window main = user.WaitForWindow("zelmarin");
    for (const BoxCase& box : kBoxes) {
      for (const WayToClose& way : kWaysToCloseABox) {
        SCOPED_TRACE(std::string(box.caption) + ", closed by " + way.name);
        user.ClickAndWait("zelmarin", "Button4");
        user.ClickAndWait("zelmarin", "Button6");
        box.raise(user);
        const Window shown = user.WaitForWidget(box.objectName);
        ASSERT_TRUE(user.WaitUntilX([&] { return user.ActiveWindow() == shown; }, "the box is active"));
        ExpectDialogOfTheMainWindow(user, shown, main, std::string("the box ") + box.caption);
        EXPECT_EQ(user.Utf8Property(shown, "_NET_WM_NAME"), box.caption);
        // The caption fits: the box is at least as wide as the caption in the title font
        // with room for the icon and the buttons of the title bar.
        const int needed = user.Read<int>([&] {
          QFont title = QApplication::font();
          title.setBold(true);
          return QFontMetrics(title).horizontalAdvance(QString::fromUtf8(box.caption));
        });
        const FrameGeometry frame = user.Frame(shown);
        EXPECT_GE(frame.outer.width(), needed + 100) << "the caption does not fit";
        // Whole on the screen, above the main window.
        EXPECT_TRUE(user.Screen().contains(frame.outer))
            << "the box stands at " << ::testing::PrintToString(frame.outer) << ", off the screen";
        EXPECT_TRUE(user.StackedAbove(shown, main)) << "the box is not above the main window";
        if (!Offered(way, user, shown)) {
          user.CloseByWindowManager(shown);
          ASSERT_TRUE(user.WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }, "the box is closed"));
          continue;
        }
        way.close(user, shown);
        ASSERT_TRUE(user.WaitUntil([&] { return QApplication::activeModalWidget() == nullptr; },
                                   std::string("the box ") + box.caption + " is closed by " + way.name))
            << "the box's WM_STATE " << ::testing::PrintToString(user.Cardinals(shown, "WM_STATE", "WM_STATE"))
            << ", _NET_WM_STATE " << ::testing::PrintToString(user.AtomList(shown, "_NET_WM_STATE"))
            << ", minimised for the program " << user.Read<bool>([] {
                 QWidget* m = QApplication::activeModalWidget();
                 return m != nullptr && m->isMinimized();
               });
        const std::string closed = std::string("the box ") + box.caption + " closed by " + way.name;
        // The keyboard back in a panel needs the window manager to follow the program's
        // activation of it (the main window's own fields are had either way).
        const bool inMain = std::string(box.activeAfter) == "zelmarin";
        if (inMain || HonoursTheActivationAfterALateOne()) {
          EXPECT_TRUE(user.WaitUntil(
              [&] {
                for (const auto& form : Application.Forms()) {
                  TControl* control = form->Name() == box.activeAfter ? form->FindControl(box.focusAfter) : nullptr;
                  if (control != nullptr) return control->Focused();
                }
                return false;
              },
              std::string(box.focusAfter) + " has the focus after " + closed));
        }
        ExpectMainWindowTakesInput(user, main, closed, user.XWindowOf(box.activeAfter));
        if (HasFatalFailure()) return;
      }
    }
  });
}

// A function button of the panel gives the keyboard to the target field: the next key
// lands there every time, also when the window manager's click activation of the panel
// comes late; a click on the panel that gives the keyboard to no field leaves the panel
// active. At a script's pace and at a person's (the button held down a moment, a pause
// before each action), with which some window managers activate the panel between the
// press and the release.
struct PaceCase {
  const char* name;
  DesktopUser::Pace pace;
  int rounds;
};
const PaceCase kPaces[] = {{"fast", DesktopUser::Pace::Fast, 25}, {"a person's pace", DesktopUser::Pace::Human, 15}};

class KeysAfterAFunctionButton : public DesktopTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(KeysAfterAFunctionButton, ReachTheTargetFieldEveryTime) {
  RunAsUser([&](DesktopUser& user) {
    user.SetPace(GetParam().pace);
    const Window main = user.WaitForWindow("zelmarin");
    user.ChooseMenu("N1");
    const Window panel = user.WaitForWindow("DopForm");
    for (int round = 1; round <= GetParam().rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      user.ClickAndWait("zelmarin", "Button4");
      ASSERT_TRUE(user.WaitUntil([] { return zelmarin->Edit1.Focused() && zelmarin->Edit1.Text().empty(); },
                                 "the first input is empty and has the focus"));
      user.Type("16");
      ASSERT_TRUE(user.WaitUntil([] { return zelmarin->Edit1.Text() == "16"; }, "16 is typed"));
      ForgetEvents();
      user.ClickAndWait("DopForm", "KorButton");
      ASSERT_TRUE(user.WaitUntil([] { return zelmarin->Edit1.Text() == "4"; }, "the root is taken"))
          << "the program received:\n"
          << EventTrace();
      ForgetReceivedKeys();
      user.Type("1");
      ASSERT_TRUE(user.WaitUntil([] { return !ReceivedKeys().empty(); }, "the key 1 reaches the program"))
          << "keyboard focus on X window " << user.KeyboardFocus() << ", active " << user.ActiveWindow() << "; main "
          << main << ", panel " << user.XWindowOf("DopForm");
      const ReceivedKey key = ReceivedKeys().front();
      ASSERT_EQ(key.widget, "Edit1") << "the key went to " << key.window << "." << key.widget;
      ASSERT_TRUE(user.WaitUntil([] { return zelmarin->Edit1.Text() == "41"; }, "the first input reads 41"));
      if (HonoursTheActivationAfterALateOne()) {
        ASSERT_TRUE(user.WaitUntilX([&] { return user.ActiveWindow() == main; }, "the main window is active"))
            << "active " << user.ActiveWindow() << ", the panel " << panel << "; the program received:\n"
            << EventTrace();
      }
      // Now and then a click on the panel that asks for no field: it makes the panel
      // active, as any click.
      if (round % 5 == 0) {
        ForgetEvents();
        user.ClickAndWait("DopForm", "RadioButton1");
        if (!WindowManagerSeesTheInput()) continue;
        ASSERT_TRUE(user.WaitUntilX([&] { return user.ActiveWindow() == panel; }, "the clicked panel is active"))
            << "the program received:\n"
            << EventTrace();
      }
    }
  });
}
INSTANTIATE_TEST_SUITE_P(AtEachPace, KeysAfterAFunctionButton, ::testing::ValuesIn(kPaces),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                           return info.param.pace == DesktopUser::Pace::Fast ? "Fast" : "Human";
                         });

// A window's frame once it stands as `there` asks: a window manager may still be putting
// a window in place when it is first viewable (KWin, busy, maps some where it likes
// first; the program's place follows). One that never gets there is seen failing after
// the stall guard, and the checks after show where it stands.
FrameGeometry Settled(DesktopUser& user, Window window, const std::function<bool(const FrameGeometry&)>& there) {
  FrameGeometry g;
  user.WaitUntilX(
      [&] {
        g = user.Frame(window);
        return there(g);
      },
      "the window stands in its place");
  return g;
}

// The placement rules count outer frames, decorations included: the main window's
// designed place, the panels docked to its frame, the About box centred over it. They
// hold from the first showing on (also where the window manager tells the frame only
// after the map, and the program corrects the place once it knows it) and after the
// main window was moved.
TEST_F(WindowManagerTest, DesignedPlaceDockingAndCentringCountTheOuterFrames) {
  RunAsUser([&](DesktopUser& user) {
    const Window main = user.WaitForWindow("zelmarin");
    auto record = [&] {
      return user.Read<QRect>([] {
        return QRect(zelmarin->OuterLeft(), zelmarin->OuterTop(), zelmarin->OuterWidth(), zelmarin->OuterHeight());
      });
    };
    // The window manager may still be laying out its frame when the window is first
    // viewable (fluxbox sizes it in steps), and where it states the frame only after the
    // map the window moves there once more: the place is read once frame and program
    // agree on it there.
    FrameGeometry frame = user.Frame(main);
    user.WaitUntilX(
        [&] {
          frame = user.Frame(main);
          return frame.outer == record() && frame.outer.topLeft() == QPoint(191, 109);
        },
        "the program counts the frame the window manager drew at the designed place");
    EXPECT_EQ(frame.outer.topLeft(), QPoint(191, 109))
        << "client at " << frame.client.x() << "," << frame.client.y() << ", frame "
        << ::testing::PrintToString(frame.outer) << ", the program's record " << ::testing::PrintToString(record())
        << ", size hints " << ::testing::PrintToString(user.Cardinals(main, "WM_NORMAL_HINTS", "WM_SIZE_HINTS"));
    EXPECT_GT(frame.top, 0) << "the window manager reports no title bar";

    for (int placeTry = 0; placeTry < 2; ++placeTry) {
      SCOPED_TRACE(placeTry == 0 ? "at the designed place" : "after a move of the main window");
      frame = user.Frame(main);
      // The functions panel: its right edge on the main window's left edge, bottoms
      // aligned.
      user.ChooseMenu("N1");
      const Window dop = user.WaitForWindow("DopForm");
      const FrameGeometry panel = Settled(user, dop, [&](const FrameGeometry& g) {
        return g.outer.right() + 1 == frame.outer.left() && g.outer.bottom() == frame.outer.bottom();
      });
      EXPECT_EQ(panel.outer.right() + 1, frame.outer.left());
      EXPECT_EQ(panel.outer.bottom(), frame.outer.bottom());
      user.ChooseMenu("N1");
      ASSERT_TRUE(user.WaitUntil([] { return !DopForm->Visible(); }, "the functions panel is hidden"));
      // The memory panel: its top-left corner on the main window's top-right corner.
      user.ClickAndWait("zelmarin", "Button1");
      const Window memory = user.WaitForWindow("MemoryForm");
      const QPoint docked(frame.outer.right() + 1, frame.outer.top());
      EXPECT_EQ(
          Settled(user, memory, [&](const FrameGeometry& g) { return g.outer.topLeft() == docked; }).outer.topLeft(),
          docked);
      user.OnProgram([] { MemoryForm->Hide(); });
      // The About box, centred over the main window's frame (the halves truncated).
      user.ChooseMenu("N4");
      const Window box = user.WaitForWindow("AboutForm");
      const FrameGeometry about = Settled(user, box, [&](const FrameGeometry& g) {
        return g.outer.top() == CentredOrigin(frame.outer.top(), frame.outer.height(), g.outer.height()) &&
               g.outer.left() == CentredOrigin(frame.outer.left(), frame.outer.width(), g.outer.width());
      });
      EXPECT_EQ(about.outer.top(), CentredOrigin(frame.outer.top(), frame.outer.height(), about.outer.height()));
      EXPECT_EQ(about.outer.left(), CentredOrigin(frame.outer.left(), frame.outer.width(), about.outer.width()));
      user.CloseByWindowManager(box);
      ASSERT_TRUE(user.WaitUntil([] { return !AboutForm->Visible(); }, "the About box is closed"));

      if (placeTry == 0) {
        // The main window moved, as by the user with its title bar.
        user.MoveByWindowManager(main, frame.outer.topLeft() + QPoint(200, 150));
        ASSERT_TRUE(user.WaitUntilX(
            [&] { return user.Frame(main).outer.topLeft() == frame.outer.topLeft() + QPoint(200, 150); },
            "the main window moves"))
            << "the frame stands at " << ::testing::PrintToString(user.Frame(main).outer);
        ASSERT_TRUE(user.WaitUntil([&] { return zelmarin->OuterLeft() == frame.outer.left() + 200; },
                                   "the program learns the new place"));
      }
    }
  });
}

// The help window: titled by its help file's own title, with the program's icon, a
// plain frame (no strip along its bottom edge), and Back and Forward for its links.
TEST_F(WindowManagerTest, HelpWindowIsTitledByItsFileAndGoesBackAndForwardOverItsLinks) {
  RunAsUser([&](DesktopUser& user) {
    const Window main = user.WaitForWindow("zelmarin");
    user.ChooseMenu("Hlp");
    const Window help = user.WaitForWidget("HelpWindow");
    ASSERT_NE(help, 0u) << "the help window did not open";
    EXPECT_EQ(user.Utf8Property(help, "_NET_WM_NAME"), "Зелмарин — помощь");
    const std::vector<long> icon = user.Cardinals(help, "_NET_WM_ICON");
    EXPECT_TRUE(icon.size() > 2 && icon == user.Cardinals(main, "_NET_WM_ICON"))
        << "the help window lacks the program's icon";
    const FrameGeometry frame = user.Frame(help);
    EXPECT_EQ(frame.bottom, frame.left) << "a strip of " << frame.bottom << " pixels along the bottom edge";

    auto browser = [] {
      QWidget* window = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "HelpWindow" && w->isVisible()) window = w;
      }
      if (window == nullptr) return static_cast<QTextBrowser*>(nullptr);
      auto* text = qobject_cast<QTextBrowser*>(window);
      return text != nullptr ? text : window->findChild<QTextBrowser*>();
    };
    auto scrolled = [&] { return user.Read<int>([&] { return browser()->verticalScrollBar()->value(); }); };
    auto buttonAt = [&](const char* name) {
      return user.Read<QPoint>([&] {
        QWidget* window = browser()->window();
        QWidget* button = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (button == nullptr || !button->isVisible()) return QPoint(-1, -1);
        return button->mapToGlobal(button->rect().center());
      });
    };
    const int contents = scrolled();
    // The link "Операции" of the contents.
    const QPoint link = user.Read<QPoint>([&] {
      QTextBrowser* text = browser();
      QTextCursor inLink = text->document()->find(QString::fromUtf8("Операции"), 0, QTextDocument::FindCaseSensitively);
      inLink.setPosition(inLink.selectionStart() + 3);
      return text->viewport()->mapToGlobal(text->cursorRect(inLink).center());
    });
    user.Click(link);
    ASSERT_TRUE(user.WaitUntil([&] { return browser()->verticalScrollBar()->value() > contents + 50; },
                               "the link is followed"));
    const int topic = scrolled();
    const QPoint back = buttonAt("HelpBack");
    const QPoint forward = buttonAt("HelpForward");
    ASSERT_NE(back, QPoint(-1, -1)) << "the help window has no Back button";
    ASSERT_NE(forward, QPoint(-1, -1)) << "the help window has no Forward button";
    user.Click(back);
    EXPECT_TRUE(user.WaitUntil([&] { return browser()->verticalScrollBar()->value() == contents; },
                               "Back returns to the contents"));
    user.Click(forward);
    EXPECT_TRUE(user.WaitUntil([&] { return browser()->verticalScrollBar()->value() == topic; },
                               "Forward returns to the topic"));
  });
}

// When a modal window (or the help window) closes, the keyboard is back in the field that
// had it when the window opened, with both side panels shown: some window managers
// activate a panel once a dialog of the main window goes away, and the next key would
// land there.
struct ReturnCase {
  const char* what;
  void (*prepare)(DesktopUser&);           // the other fields
  const char* field;                       // the main window's field that has the keyboard
  const char* typed;                       // its text, typed before the window opens
  const char* objectName;                  // the window's
  void (*open)(DesktopUser&);              // from that field
  std::vector<const WayToClose*> closing;  // the ways to try
};

TEST_F(WindowManagerTest, TheKeyboardIsBackInItsFieldWhenAModalWindowCloses) {
  static const WayToClose kEnter{"Enter", [](DesktopUser& user, Window) { user.Type("\r"); }};
  static const WayToClose& kCloseButton = kWaysToClose[1];
  static const WayToClose& kAltF4 = kWaysToClose[2];
  static const WayToClose& kEscape = kWaysToCloseABox[2];
  auto nothing = [](DesktopUser&) {};
  auto about = [](DesktopUser& user) { user.ChooseMenu("N4"); };
  auto enter = [](DesktopUser& user) { user.Type("\r"); };
  // clang-format off
  const ReturnCase cases[] = {
      {"the About box", nothing, "Edit1", "12", "AboutFormWindow", about, {&kCloseButton, &kAltF4}},
      {"the About box", nothing, "Edit2", "12", "AboutFormWindow", about, {&kCloseButton, &kAltF4}},
      // A first value and an empty second one, Enter in the second: "Не хватает данных!".
      {"the box \"Ошибка ввода\"", [](DesktopUser& user) { user.ClickAndWait("zelmarin", "Edit1"); user.Type("2"); },
       "Edit2", "", "MessageBox", enter, {&kCloseButton, &kEnter, &kEscape}},
      // -8 ^ 0,5 fails in the power and reaches the error report.
      {"the error report", [](DesktopUser& user) { user.ClickAndWait("zelmarin", "Edit1"); user.Type("8");
                                                   user.ClickAndWait("zelmarin", "Button5"); user.Type("\r^"); },
       "Edit2", "0,5", "PlainDialog", enter, {&kCloseButton, &kEnter, &kEscape}},
      // The help window is no modal one, but asked for from a field it takes the keyboard.
      {"the help window", nothing, "Edit1", "12", "HelpWindow", [](DesktopUser& user) { user.PressKeys({XK_F1}); },
       {&kCloseButton, &kAltF4}},
  };
  // clang-format on
  RunAsUser([&](DesktopUser& user) {
    user.WaitForWindow("zelmarin");
    user.ChooseMenu("N1");
    user.WaitForWindow("DopForm");
    user.ClickAndWait("zelmarin", "Button1");  // "П->": the memory panel appears
    user.WaitForWindow("MemoryForm");
    for (const ReturnCase& c : cases) {
      for (const WayToClose* way : c.closing) {
        SCOPED_TRACE(std::string(c.what) + " opened from " + c.field + ", closed by " + way->name);
        const std::string field = c.field;
        TEdit& edit = field == "Edit1" ? zelmarin->Edit1 : zelmarin->Edit2;
        user.ClickAndWait("zelmarin", "Button4");
        user.ClickAndWait("zelmarin", "Button6");
        c.prepare(user);
        user.ClickAndWait("zelmarin", field);
        user.Type(c.typed);
        ASSERT_TRUE(user.WaitUntil([&] { return Text(edit) == c.typed && edit.Focused(); },
                                   field + " holds its text and the keyboard"));
        c.open(user);
        const Window shown = user.WaitForWidget(c.objectName);
        ASSERT_TRUE(user.WaitUntilX([&] { return user.ActiveWindow() == shown; }, "the window is active"));
        if (!Offered(*way, user, shown)) {
          // Not the window manager's way here: the window goes by its close button, and
          // the keyboard's return is checked after the ways that are.
          user.CloseByWindowManager(shown);
          ASSERT_TRUE(user.WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }, "it closes"));
          continue;
        }
        way->close(user, shown);
        ASSERT_TRUE(user.WaitUntil(
            [&] {
              for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QString::fromUtf8(c.objectName) && w->isVisible()) return false;
              return QApplication::activeModalWidget() == nullptr;
            },
            "it closes"));
        ASSERT_TRUE(KeyboardInTheProgram(user));
        ForgetReceivedKeys();
        user.Type("7");
        const std::string expected = std::string(c.typed) + "7";
        if (!user.WaitUntil([&] { return Text(edit) == expected; }, "the key reaches " + field)) {
          for (const ReceivedKey& key : ReceivedKeys())
            ADD_FAILURE() << "the key went to " << key.window << "." << key.widget;
          return;
        }
      }
    }
  });
}

}  // namespace
