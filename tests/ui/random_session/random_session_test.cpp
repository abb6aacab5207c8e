// Long random sessions of user input through the real windows: keys of every kind with
// and without Shift, Ctrl and Alt, pastes, clicks and double clicks with every button on
// every control of the four windows, the menus, both panels, drags of the panels to
// anywhere, moves of the main window to far places up to both ends of the 32-bit range,
// and the dialogs answered by the recorders. Every few dozen actions the main window must
// still take a click and a typed calculation and give its result. In the sanitizer build
// any report of AddressSanitizer or UndefinedBehaviorSanitizer ends the program.
//
// A session is one seed of the pseudo-random generator; the seed is printed before the
// session starts, so that a failure, or a sanitizer report that ends the program, names
// it. Replay one session:
//   ZELMARIN_SESSION_SEED=1234 build-sanitize/tests/ui/random_session/random_session_test
// with ZELMARIN_SESSION_TRACE=1 each action is printed before it runs. The long run
// (tests/ui/random_session/soak.sh) sets ZELMARIN_SOAK_SECONDS and
// ZELMARIN_SESSION_FIRST_SEED and runs one session after the other until the time is up.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/application.h"
#include "window_layer/drag.h"
#include "window_layer/menu.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

namespace {

constexpr int kActionsPerSession = 500;
constexpr int kLivenessEvery = 40;

std::int64_t EnvNumber(const char* name, std::int64_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoll(value, nullptr, 10) : otherwise;
}

// Closes whatever pop-up a step opened and left waiting in a loop of its own (the
// context menu of an edit runs one), as a user's Escape would.
class PopupCloser {
 public:
  PopupCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
  }
  void Start() { timer_.start(0); }
  void Stop() { timer_.stop(); }

 private:
  QTimer timer_;
};

// A key pressed and released with the text the keyboard gives it (the test library's
// own table knows only some keys).
void KeyClick(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
  QString text;
  if (key >= Qt::Key_A && key <= Qt::Key_Z && (modifiers & Qt::ControlModifier)) {
    text = QChar(key - Qt::Key_A + 1);
  } else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
    text = (modifiers & Qt::ShiftModifier) ? QChar(key) : QChar(key).toLower();
  } else {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter: text = QStringLiteral("\r"); break;
      case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
      case Qt::Key_Tab: text = QStringLiteral("\t"); break;
      case Qt::Key_Escape: text = QChar(0x1b); break;
      case Qt::Key_Delete: text = QChar(0x7f); break;
      default: break;
    }
  }
  QTest::sendKeyEvent(QTest::Press, target, static_cast<Qt::Key>(key), text, modifiers);
  QWidget* after = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
  if (after != nullptr) QTest::sendKeyEvent(QTest::Release, after, static_cast<Qt::Key>(key), text, modifiers);
}

class RandomSession {
 public:
  RandomSession(std::uint64_t seed, DialogRecorder& dialogs) : seed_(seed), random_(seed), dialogs_(dialogs) {
    trace_ = EnvNumber("ZELMARIN_SESSION_TRACE", 0) != 0;
    // The session's user never ends the program: "Выход", which the menu bar's keys and
    // clicks reach as any other item, is disabled for the session.
    zelmarin->Menu()->Find("N5")->Action()->setEnabled(false);
    // The About box, shown modally, takes a few actions of its own before it is closed.
    dialogs_.onModal = [this](TForm& form) {
      const int n = static_cast<int>(Pick(4));
      for (int i = 0; i < n; ++i) ActOnForm(form, /*modal=*/true);
    };
  }

  // Runs the session; returns the number of actions taken.
  int Run(int actions) {
    for (int step = 1; step <= actions; ++step) {
      Act();
      if (::testing::Test::HasFatalFailure()) return step;
      if (step % kLivenessEvery == 0) CheckLiveness(step);
      if (::testing::Test::HasFailure()) return step;
    }
    CheckErrorReports();
    return actions;
  }

  // The last actions taken, oldest first.
  std::string History() const {
    std::ostringstream out;
    for (const std::string& a : history_) out << "  " << a << "\n";
    return out.str();
  }

 private:
  std::uint64_t Pick(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }
  bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }
  template <class T>
  const T& OneOf(const std::vector<T>& items) {
    return items[Pick(items.size())];
  }

  void Note(std::string action) {
    if (trace_) std::fprintf(stderr, "  %s\n", action.c_str());
    history_.push_back(std::move(action));
    if (history_.size() > 30) history_.pop_front();
  }

  // Screen coordinates anywhere, with the ends of the 32-bit range and the places just
  // inside them drawn often.
  std::int64_t FarCoordinate() {
    switch (Pick(7)) {
      case 0: return INT_MIN;
      case 1: return INT_MAX;
      case 2: return std::int64_t{INT_MIN} + static_cast<std::int64_t>(Pick(1200));
      case 3: return std::int64_t{INT_MAX} - static_cast<std::int64_t>(Pick(1200));
      case 4: return static_cast<std::int64_t>(Pick(std::uint64_t{1} << 32)) + INT_MIN;
      default: return static_cast<std::int64_t>(Pick(1600)) - 200;
    }
  }

  std::vector<TForm*> ShownForms() const {
    std::vector<TForm*> forms;
    for (TForm* form : {static_cast<TForm*>(zelmarin), static_cast<TForm*>(DopForm), static_cast<TForm*>(MemoryForm)}) {
      if (form->Visible()) forms.push_back(form);
    }
    return forms;
  }

  void Act() {
    // Mostly the main window, as a user works; the panels when they are shown.
    std::vector<TForm*> forms = ShownForms();
    TForm* form = forms.size() > 1 && Chance(40) ? forms[1 + Pick(forms.size() - 1)] : forms.front();
    if (!zelmarin->Visible()) {
      ADD_FAILURE() << "the main window is gone";
      return;
    }
    switch (Pick(20)) {
      case 0: MoveMainWindow(); break;
      case 1: ChooseMenu(); break;
      case 2: DragPanel(); break;
      case 3: ClickMenuBar(); break;
      case 4: UseComboBox(); break;
      default: ActOnForm(*form, /*modal=*/false); break;
    }
  }

  // One action on a form: a key, a paste, a click, a double click, a mouse move.
  void ActOnForm(TForm& form, bool modal) {
    if (!modal && QApplication::activeWindow() != form.Window() && Chance(80)) {
      QApplication::setActiveWindow(form.Window());
    }
    const std::vector<TControl*>& controls = form.Controls();
    TControl* control = controls.empty() || Chance(10) ? &form : controls[Pick(controls.size())];
    switch (Pick(10)) {
      case 0:
      case 1:
      case 2: TypeCharacter(); break;
      case 3: PressKey(); break;
      case 4: Paste(); break;
      case 5:
      case 6: Click(form, *control, false); break;
      case 7: Click(form, *control, true); break;
      case 8: MoveMouse(*control); break;
      default:
        if (control->Widget()->focusPolicy() != Qt::NoFocus && Chance(50)) {
          Note("focus " + control->Name());
          control->Widget()->setFocus(Qt::TabFocusReason);
        } else {
          TypeCharacter();
        }
        break;
    }
  }

  static QWidget* KeyTarget() {
    QWidget* target = QApplication::focusWidget();
    return target != nullptr ? target : QApplication::activeWindow();
  }

  Qt::KeyboardModifiers Modifiers() {
    // clang-format off
    static const std::vector<Qt::KeyboardModifiers> all = {
        Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
        Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier,
        Qt::AltModifier | Qt::ShiftModifier, Qt::MetaModifier, Qt::KeypadModifier};
    // clang-format on
    return OneOf(all);
  }

  // A typed character: the calculator's own, other printable ones, Cyrillic and other
  // letters, control characters.
  void TypeCharacter() {
    static const std::u32string characters =
        U"0123456789,.,-+*/%^Ee =\r\b\x1b\t aZ!@#$&()[]{}<>?;:'\"\\|~`_ЖжЁёйЙЯяЕе€✓\x01\x03\x16\x18\x7f";
    const char32_t c = characters[Pick(characters.size())];
    QWidget* target = KeyTarget();
    if (target == nullptr) return;
    const Qt::KeyboardModifiers modifiers = Chance(80) ? Qt::KeyboardModifiers(Qt::NoModifier) : Modifiers();
    int key = 0;
    switch (c) {
      case U'\r': key = Qt::Key_Return; break;
      case U'\b': key = Qt::Key_Backspace; break;
      case 0x1b: key = Qt::Key_Escape; break;
      case U'\t': key = Qt::Key_Tab; break;
      case 0x7f: key = Qt::Key_Delete; break;
      default: key = c < 0x80 && c >= 0x20 ? static_cast<int>(QChar::toUpper(c)) : Qt::Key_unknown; break;
    }
    const QString text = QString::fromUcs4(&c, 1);
    Note("type U+" + std::to_string(static_cast<unsigned>(c)) + " modifiers " + std::to_string(modifiers.toInt()) +
         " to " + target->objectName().toStdString());
    QTest::sendKeyEvent(QTest::Press, target, static_cast<Qt::Key>(key), text, modifiers);
    if (QWidget* after = KeyTarget())
      QTest::sendKeyEvent(QTest::Release, after, static_cast<Qt::Key>(key), text, modifiers);
  }

  // A key without a character of its own, or a letter with Ctrl or Alt.
  void PressKey() {
    // clang-format off
    static const std::vector<int> keys = {
        Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Backtab,
        Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space, Qt::Key_Menu, Qt::Key_F1, Qt::Key_F2,
        Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F10, Qt::Key_F12, Qt::Key_A, Qt::Key_C,
        Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y, Qt::Key_E, Qt::Key_D, Qt::Key_K, Qt::Key_U, Qt::Key_W,
        Qt::Key_H, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Asterisk, Qt::Key_Slash, Qt::Key_Comma, Qt::Key_Period,
        Qt::Key_0, Qt::Key_5, Qt::Key_9, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_CapsLock,
        Qt::Key_Print, Qt::Key_Pause, Qt::Key_Clear, Qt::Key_Copy, Qt::Key_Paste, Qt::Key_Cut, Qt::Key_Undo,
        Qt::Key_Redo};
    // clang-format on
    QWidget* target = KeyTarget();
    if (target == nullptr) return;
    const int key = OneOf(keys);
    const Qt::KeyboardModifiers modifiers = Modifiers();
    Note("key " + std::to_string(key) + " modifiers " + std::to_string(modifiers.toInt()) + " to " +
         target->objectName().toStdString());
    popups_.Start();  // Shift+F10 and the menu key open an edit's context menu
    KeyClick(target, key, modifiers);
    popups_.Stop();
  }

  // A paste by Ctrl+V, Shift+Insert or the key of its own, of a text from the clipboard.
  void Paste() {
    // clang-format off
    static const std::vector<std::string> texts = {
        "12345678901234567890123456789", "--5", "1E4933", "1E-4951", "1,,2", "-", std::string(300, '9'),
        "абв", "", "5E", "0,1", "-0", "1E", "E5", "3,14159265358979323846", "2147483648", "-2147483649",
        "1E4932", "\t7\n8\r\n", std::string(256, ','), "99999999999999999999E4900", " 42 "};
    // clang-format on
    std::string text;
    if (Chance(70)) {
      text = OneOf(texts);
    } else {
      static const std::string alphabet = "0123456789,-E.+ e";
      const std::size_t n = Pick(40);
      for (std::size_t i = 0; i < n; ++i) text += alphabet[Pick(alphabet.size())];
    }
    QApplication::clipboard()->setText(QString::fromStdString(text));
    QWidget* target = KeyTarget();
    if (target == nullptr) return;
    Note("paste \"" + text.substr(0, 40) + "\" to " + target->objectName().toStdString());
    switch (Pick(3)) {
      case 0: KeyClick(target, Qt::Key_V, Qt::ControlModifier); break;
      case 1: KeyClick(target, Qt::Key_Insert, Qt::ShiftModifier); break;
      default: KeyClick(target, Qt::Key_Paste, Qt::NoModifier); break;
    }
  }

  // A click or a double click with any button, at the control's centre or anywhere on
  // it, sent to the control or delivered by the window system to the window.
  void Click(TForm& form, TControl& control, bool twice) {
    static const std::vector<Qt::MouseButton> buttons = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                                         Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton button = OneOf(buttons);
    QWidget* widget = control.Widget();
    if (!widget->isVisible()) return;
    const QSize size(control.Width(), control.Height());
    const QPoint at = Chance(50) || size.isEmpty()
                          ? QPoint(size.width() / 2, size.height() / 2)
                          : QPoint(static_cast<int>(Pick(size.width())), static_cast<int>(Pick(size.height())));
    const bool throughWindow = Chance(30) && form.Window()->windowHandle() != nullptr &&
                               WithinTheRange(form.Window()->windowHandle()->geometry());
    Note(std::string(twice ? "double click " : "click ") + std::to_string(button) + " on " + form.Name() + "." +
         control.Name() + (throughWindow ? " through the window" : ""));
    popups_.Start();
    if (throughWindow) {
      QWindow* window = form.Window()->windowHandle();
      const QPoint local = widget->mapTo(form.Window(), at);
      if (twice) {
        QTest::mouseDClick(window, button, Qt::NoModifier, local);
      } else {
        QTest::mouseClick(window, button, Qt::NoModifier, local);
      }
    } else if (twice) {
      QTest::mouseClick(widget, button, Qt::NoModifier, at);
      if (widget->isVisible()) {
        QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), widget->mapToGlobal(QPointF(at)), button, button,
                           Qt::NoModifier);
        QApplication::sendEvent(widget, &second);
      }
      if (widget->isVisible()) QTest::mouseRelease(widget, button, Qt::NoModifier, at);
    } else {
      QTest::mouseClick(widget, button, Qt::NoModifier, at);
    }
    popups_.Stop();
  }

  // Qt Test works out the size of a window it sends input to from its rectangle, which
  // overflows when the window's corners lie beyond the 32-bit range: such a window gets
  // its clicks sent to the control.
  static bool WithinTheRange(const QRect& r) {
    const std::int64_t width = std::int64_t{r.right()} - r.left() + 1;
    const std::int64_t height = std::int64_t{r.bottom()} - r.top() + 1;
    return width >= 0 && width <= INT_MAX && height >= 0 && height <= INT_MAX;
  }

  void MoveMouse(TControl& control) {
    QWidget* widget = control.Widget();
    if (!widget->isVisible()) return;
    Note("mouse over " + control.Name());
    QTest::mouseMove(widget,
                     QPoint(static_cast<int>(Pick(control.Width() + 1)), static_cast<int>(Pick(control.Height() + 1))));
  }

  // The main window moved by the window system, often far out.
  void MoveMainWindow() {
    const std::int64_t x = Chance(60) ? FarCoordinate() : zelmarin->OuterLeft();
    const std::int64_t y = Chance(60) ? FarCoordinate() : zelmarin->OuterTop();
    Note("move the main window to " + std::to_string(x) + ", " + std::to_string(y));
    zelmarin->Window()->move(static_cast<int>(x), static_cast<int>(y));
  }

  void ChooseMenu() {
    static const std::vector<std::string> items = {"N1", "N1", "N4", "Hlp"};
    const std::string& item = OneOf(items);
    Note("menu " + item);
    QApplication::setActiveWindow(zelmarin->Window());
    zelmarin->Menu()->Find(item)->Action()->trigger();
  }

  // A click on the menu bar opens a menu; then an item of it, or Escape, or nothing.
  void ClickMenuBar() {
    auto* bar = zelmarin->Window()->findChild<QMenuBar*>();
    if (bar == nullptr || bar->actions().isEmpty()) return;
    QAction* top = bar->actions()[static_cast<int>(Pick(bar->actions().size()))];
    Note("menu bar " + top->text().toStdString());
    QApplication::setActiveWindow(zelmarin->Window());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
    if (QMenu* menu = top->menu(); menu != nullptr && menu->isVisible()) {
      if (Chance(50) && !menu->actions().isEmpty()) {
        QAction* item = menu->actions()[static_cast<int>(Pick(menu->actions().size()))];
        Note("menu item " + item->text().toStdString());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
      } else if (Chance(50)) {
        QTest::keyClick(menu, Qt::Key_Escape);
      }
    }
  }

  // The operation box: its list opened and an item picked, or keys in the open list.
  void UseComboBox() {
    auto* combo = qobject_cast<QComboBox*>(zelmarin->ComboBox1.Widget());
    if (combo == nullptr || !combo->isVisible()) return;
    QApplication::setActiveWindow(zelmarin->Window());
    Note("operation box list");
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!view->isVisible()) return;
    const int n = view->model()->rowCount();
    switch (Pick(3)) {
      case 0:
        if (n > 0) {
          const QRect rect = view->visualRect(view->model()->index(static_cast<int>(Pick(n)), 0));
          QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        }
        break;
      case 1:
        QTest::keyClick(view, Chance(50) ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        break;
      default: QTest::keyClick(view, Qt::Key_Escape); break;
    }
  }

  // A press on a panel's free surface or one of its captions, moves of the mouse with
  // the button held to anywhere on the screen, and the release.
  void DragPanel() {
    std::vector<std::pair<TForm*, QWidget*>> grips;
    if (DopForm->Visible()) grips.push_back({DopForm, DopForm->Widget()});
    if (MemoryForm->Visible()) {
      for (TControl* c : {static_cast<TControl*>(MemoryForm), static_cast<TControl*>(&MemoryForm->Label1),
                          static_cast<TControl*>(&MemoryForm->Label2), static_cast<TControl*>(&MemoryForm->Label3)}) {
        grips.push_back({MemoryForm, c->Widget()});
      }
    }
    if (grips.empty()) return;
    const auto [form, widget] = OneOf(grips);
    const Qt::MouseButton button = Chance(80) ? Qt::LeftButton : Qt::MiddleButton;
    const QPoint at(1 + static_cast<int>(Pick(3)), 1 + static_cast<int>(Pick(3)));
    Note("drag " + form->Name() + " by " + widget->objectName().toStdString());
    QApplication::setActiveWindow(form->Window());
    QTest::mousePress(widget, button, Qt::NoModifier, at);
    const int moves = 1 + static_cast<int>(Pick(4));
    for (int i = 0; i <= moves; ++i) {
      std::int64_t x = 0, y = 0;
      if (Chance(50)) {
        x = FarCoordinate();
        y = FarCoordinate();
      } else {
        x = std::int64_t{form->OuterLeft()} + static_cast<std::int64_t>(Pick(400)) - 200;
        y = std::int64_t{form->OuterTop()} + static_cast<std::int64_t>(Pick(400)) - 200;
      }
      x = std::clamp<std::int64_t>(x, INT_MIN, INT_MAX);
      y = std::clamp<std::int64_t>(y, INT_MIN, INT_MAX);
      const bool release = i == moves;
      Note(std::string(release ? "  release at " : "  mouse to ") + std::to_string(x) + ", " + std::to_string(y));
      QMouseEvent e(release ? QEvent::MouseButtonRelease : QEvent::MouseMove, QPointF(at),
                    QPointF(static_cast<double>(x), static_cast<double>(y)), button,
                    release ? Qt::MouseButtons(Qt::NoButton) : Qt::MouseButtons(button), Qt::NoModifier);
      QApplication::sendEvent(widget, &e);
    }
    if (WindowMoveInProgress()) ADD_FAILURE() << "the move goes on after the release";
  }

  // The main window still takes a click and a typed calculation: "C" in the first row,
  // 7, Enter, *, "C" in the second row, 6, Enter gives 42 in the result field.
  void CheckLiveness(int step) {
    Note("liveness check");
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::setActiveWindow(zelmarin->Window());
    const std::size_t shown = dialogs_.messages.size();
    FormDriver ui(*zelmarin);
    ui.Click("Button4");
    ui.Type("7\r*");
    ui.Click("Button6");
    ui.Type("6\r");
    EXPECT_EQ(ui.Text("EditResult"), "42") << "after action " << step << " of seed " << seed_;
    EXPECT_EQ(dialogs_.messages.size(), shown)
        << "after action " << step << " of seed " << seed_ << ": " << dialogs_.messages.back().text;
  }

  // Whatever failed on the way was one of the failures the calculator raises on purpose,
  // each in the words of the error report: none came from the layer or the run time.
  void CheckErrorReports() const {
    static const std::vector<std::string> kinds = {"EConvertError", "EZeroDivide",  "EOverflow",      "EInvalidOp",
                                                   "ERangeError",   "EIntOverflow", "EPowerException"};
    const std::string apology = "Извините, ошибочка вышла - ";
    for (const ShownMessage& m : dialogs_.messages) {
      if (m.kind != TMessageKind::PlainDialog) continue;
      ASSERT_EQ(m.text.rfind(apology, 0), 0u) << m.text;
      const std::string kind = m.text.substr(apology.size(), m.text.find(':', apology.size()) - apology.size());
      EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << "seed " << seed_ << ": " << m.text;
    }
  }

  std::uint64_t seed_;
  std::mt19937_64 random_;
  DialogRecorder& dialogs_;
  PopupCloser popups_;
  bool trace_ = false;
  std::deque<std::string> history_;
};

class RandomSessionTest : public ProgramTest {
 protected:
  // A fresh program, as a new start gives it.
  void Restart() {
    ProgramTest::TearDown();
    dialogs.messages.clear();
    dialogs.help.clear();
    dialogs.opened.clear();
    dialogs.modalForms.clear();
    ProgramTest::SetUp();
  }

  // One session; returns its number of actions. Counts the error reports by kind and
  // the other boxes in `shown`.
  int RunSession(std::uint64_t seed, int actions) {
    std::printf("session seed %llu\n", static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    RandomSession session(seed, dialogs);
    const int taken = session.Run(actions);
    const std::string apology = "Извините, ошибочка вышла - ";
    for (const ShownMessage& m : dialogs.messages) {
      if (m.kind == TMessageKind::PlainDialog && m.text.rfind(apology, 0) == 0) {
        ++shown[m.text.substr(apology.size(), m.text.find(':', apology.size()) - apology.size())];
      } else {
        ++shown["message box"];
      }
    }
    shown["About box"] += static_cast<long long>(dialogs.modalForms.size());
    std::printf("session seed %llu: %d actions\n", static_cast<unsigned long long>(seed), taken);
    std::fflush(stdout);
    if (HasFailure()) {
      ADD_FAILURE() << "seed " << seed << " failed after " << taken << " actions; replay it with\n"
                    << "  ZELMARIN_SESSION_SEED=" << seed << " " << ::testing::internal::GetArgvs()[0]
                    << "\nthe last actions:\n"
                    << session.History();
    }
    dialogs.onModal = nullptr;
    return taken;
  }

  std::map<std::string, long long> shown;
};

// A short fixed set of seeds (or the one seed of ZELMARIN_SESSION_SEED).
TEST_F(RandomSessionTest, FixedSeedsLeaveAWorkingWindow) {
  if (EnvNumber("ZELMARIN_SOAK_SECONDS", 0) > 0) GTEST_SKIP() << "the long run only";
  const std::int64_t one = EnvNumber("ZELMARIN_SESSION_SEED", -1);
  std::vector<std::uint64_t> seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  if (one >= 0) seeds = {static_cast<std::uint64_t>(one)};
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    if (i > 0) Restart();
    RunSession(seeds[i], kActionsPerSession);
    if (HasFailure()) return;
  }
}

// The long run: one session after the other from ZELMARIN_SESSION_FIRST_SEED until
// ZELMARIN_SOAK_SECONDS are over; the totals are printed at the end.
TEST_F(RandomSessionTest, SessionsUntilTheTimeIsUp) {
  const std::int64_t seconds = EnvNumber("ZELMARIN_SOAK_SECONDS", 0);
  if (seconds <= 0) GTEST_SKIP() << "set ZELMARIN_SOAK_SECONDS for the long run";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::uint64_t seed = static_cast<std::uint64_t>(EnvNumber("ZELMARIN_SESSION_FIRST_SEED", 1000));
  long long sessions = 0, actions = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (sessions > 0) Restart();
    actions += RunSession(seed++, kActionsPerSession);
    ++sessions;
    if (HasFailure()) break;
  }
  std::printf("sessions %lld actions %lld\n", sessions, actions);
  for (const auto& [what, count] : shown) std::printf("  %s: %lld\n", what.c_str(), count);
}

}  // namespace
