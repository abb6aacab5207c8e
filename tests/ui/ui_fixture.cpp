/*
 * Drives the program's real forms with synthetic Qt key and mouse events and records the dialogs
 * they raise. The recorder swaps itself in for the message box, help, shell and modal handlers
 * while it lives, and the fixture owns one recorder and one driver. Each driver step looks its
 * control up by name on the current form, finds the Qt widget behind it and sends events there,
 * while the reading steps convert CP1251 texts to UTF-8. Form creation, showing and activation
 * must come before any keys, because typing follows the application's focus.
 */
#include "tests/ui/ui_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/cp1251.h"
#include "window_layer/application.h"
#include "window_layer/dispatch.h"
#include "window_layer/menu.h"
#include "window_layer/qt/qt_internal.h"
#include "window_layer/shell.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

// The lambdas capture this, so the recorder must stay at one address until the destructor has
// taken them out again.
DialogRecorder::DialogRecorder() {
  previousBoxes_ = SetMessageBoxHandler(
      [this](const std::string& text, const std::string& caption, unsigned flags, TMessageKind kind) {
        messages.push_back({Cp1251ToUtf8(text), Cp1251ToUtf8(caption), flags, kind});
      });
  previousHelp_ = SetHelpHandler([this](const THelpRequest& request) { help.push_back(request); });
  SetShellHandler([this](const std::string&, const std::string& file) {
    opened.push_back(Cp1251ToUtf8(file));
    return true;
  });
  // The name is stored before onModal runs, so a callback already finds its own form at the end of
  // modalForms.
  previousModal_ = SetModalHandler([this](TForm& form) {
    modalForms.push_back(form.Name());
    if (onModal) onModal(form);
  });
}

// No earlier shell handler was kept, so that one is reset to null while the other three get their
// predecessors back.
DialogRecorder::~DialogRecorder() {
  SetMessageBoxHandler(std::move(previousBoxes_));
  SetHelpHandler(std::move(previousHelp_));
  SetShellHandler(nullptr);
  SetModalHandler(std::move(previousModal_));
}

// A control as the window system shows it, also on a form not shown yet: the form's
// self-sizing labels measure their texts first, as reading a control's geometry through
// the layer makes them do.
TControl& FormDriver::Control(const std::string& name) const {
  TControl* control = form_()->FindControl(name);
  // A reference cannot stand for "not found", so a wrong name throws here instead of recording a
  // test failure.
  if (control == nullptr) throw std::runtime_error("no control " + name + " on " + form_()->Name());
  form_()->PrepareControls();
  return *control;
}

QWidget* FormDriver::Widget(const std::string& name) const { return Control(name).Widget(); }

namespace {

int QtKeyOf(char32_t c) {
  switch (c) {
    case U'\r': return Qt::Key_Return;
    case U'\b': return Qt::Key_Backspace;
    case 0x1B: return Qt::Key_Escape;
    case U' ': return Qt::Key_Space;
    default: break;
  }
  // Qt names letter keys by their capital: 'e' (0x65) becomes 0x45, Qt::Key_E, while '+' keeps its
  // own code. Beyond ASCII the capital's code point serves, so U+0436 gives U+0416.
  if (c < 0x80) return static_cast<int>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return QChar::toUpper(static_cast<char32_t>(c));
}

QWidget* KeyTarget() {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = QApplication::activeWindow();
  return target;
}

}  // namespace

void FormDriver::Type(const std::string& keys) const {
  const QString text = QString::fromStdString(keys);
  for (char32_t c : text.toUcs4()) {
    // The target is looked up for every character, since a key may move the focus: in "7\r+" each
    // key goes to whatever has the focus by then.
    QWidget* target = KeyTarget();
    if (target == nullptr) {
      ADD_FAILURE() << "no widget has the focus";
      return;
    }
    const bool control = c == U'\r' || c == U'\b' || c == 0x1B;
    QTest::sendKeyEvent(QTest::Press, target, static_cast<Qt::Key>(QtKeyOf(c)),
                        control ? QString() : QString::fromUcs4(&c, 1), Qt::NoModifier);
    // The press may have moved the focus, so the release goes to the widget that has it now.
    QTest::sendKeyEvent(QTest::Release, KeyTarget(), static_cast<Qt::Key>(QtKeyOf(c)),
                        control ? QString() : QString::fromUcs4(&c, 1), Qt::NoModifier);
  }
}

void FormDriver::Focus(const std::string& name) const {
  QWidget* widget = Widget(name);
  // Qt gives keyboard focus only inside the active window, so the window is activated first.
  QApplication::setActiveWindow(widget->window());
  widget->setFocus(Qt::TabFocusReason);
}

void FormDriver::TypeInto(const std::string& name, const std::string& keys) const {
  Focus(name);
  Type(keys);
}

void FormDriver::Press(int qtKey, unsigned qtModifiers) const {
  QWidget* target = KeyTarget();
  if (target == nullptr) {
    ADD_FAILURE() << "no widget has the focus";
    return;
  }
  QTest::keyClick(target, static_cast<Qt::Key>(qtKey), Qt::KeyboardModifiers(qtModifiers));
}

void FormDriver::Click(const std::string& name) const {
  QWidget* widget = Widget(name);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void FormDriver::Click(const std::string& name, int x, int y) const {
  QTest::mouseClick(Widget(name), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void FormDriver::DoubleClick(const std::string& name) const {
  QWidget* widget = Widget(name);
  DoubleClickAt(widget, widget->rect().center());
}

void FormDriver::MoveMouseOver(const std::string& name) const {
  QWidget* widget = Widget(name);
  QTest::mouseMove(widget, widget->rect().center());
}

void FormDriver::MoveMouseOnForm(int x, int y) const { QTest::mouseMove(form_()->Widget(), QPoint(x, y)); }

void FormDriver::PickItem(const std::string& comboName, const std::string& item) const {
  auto* combo = qobject_cast<QComboBox*>(Widget(comboName));
  if (combo == nullptr) {
    ADD_FAILURE() << comboName << " is no drop-down box";
    return;
  }
  // findText matches the whole text and its case by default, so a partial name finds nothing.
  const int index = combo->findText(QString::fromStdString(item));
  if (index < 0) {
    ADD_FAILURE() << "no item " << item << " in " << comboName;
    return;
  }
  // The list must be open before its row's rectangle is asked for, and the click goes to the
  // viewport, whose coordinates visualRect uses.
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  const QRect rect = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  QApplication::processEvents();
}

void FormDriver::ChooseMenu(const std::string& itemName) const {
  TMenuItem* item = form_()->Menu() != nullptr ? form_()->Menu()->Find(itemName) : nullptr;
  if (item == nullptr) {
    ADD_FAILURE() << "no menu item " << itemName;
    return;
  }
  item->Action()->trigger();
}

std::string FormDriver::Text(const std::string& name) const {
  TControl& control = Control(name);
  if (auto* edit = dynamic_cast<TEdit*>(&control)) return Cp1251ToUtf8(edit->Text());
  if (auto* combo = dynamic_cast<TComboBox*>(&control)) return Cp1251ToUtf8(combo->Text());
  if (auto* label = dynamic_cast<TLabel*>(&control)) return Cp1251ToUtf8(label->Caption());
  if (auto* button = dynamic_cast<TButton*>(&control)) return Cp1251ToUtf8(button->Caption());
  // A control of another kind reads as empty, just like an edit without text.
  return {};
}

TColor FormDriver::Color(const std::string& name) const { return Control(name).Color(); }

std::string FormDriver::FocusedName() const {
  for (TControl* control : form_()->Controls()) {
    if (control->Focused()) return control->Name();
  }
  return {};
}

void DoubleClickAt(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  // The second press is built by hand as a double-click event, with the left button also in the
  // held buttons.
  QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(widget, &second);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

MouseDrag::MouseDrag(QWidget* widget, QPoint at, Qt::MouseButton button) : widget_(widget), at_(at), button_(button) {
  QTest::mousePress(widget_, button_, Qt::NoModifier, at_);
}

MouseDrag::~MouseDrag() {
  if (held_) Release();
}

void MouseDrag::MoveBy(QPoint by) const {
  // With at_ (10, 5) and by (30, 20) the event's local point stays (10, 5) and the screen point is
  // that of (40, 25). The mapping uses the widget's present position, so once a window has
  // followed one move, the next offset counts from its new place.
  QMouseEvent move(QEvent::MouseMove, QPointF(at_), widget_->mapToGlobal(QPointF(at_ + by)), Qt::NoButton, button_,
                   Qt::NoModifier);
  QApplication::sendEvent(widget_, &move);
}

void MouseDrag::Release() {
  // Cleared so that the destructor does not send a second release.
  held_ = false;
  QTest::mouseRelease(widget_, button_, Qt::NoModifier, at_);
}

bool RunLoopWithStallGuard(const std::function<void()>& loop, const std::function<void()>& firstTurn,
                           const std::function<void()>& stop) {
  QTimer first;
  first.setSingleShot(true);
  QObject::connect(&first, &QTimer::timeout, firstTurn);
  // A zero timeout fires only once events are processed, so firstTurn runs inside loop, not before
  // it.
  first.start(0);
  bool stalled = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    stalled = true;
    stop();
  });
  // The guard also needs a loop that processes events; it cannot interrupt a firstTurn that
  // blocks. Both timers are local, so neither can fire after the return.
  guard.start(30000);
  loop();
  return !stalled;
}

namespace {
TExceptClass TestExceptClass;
}

// The lambda reads the zelmarin pointer at each step, so the driver follows the new form after
// Restart.
ProgramTest::ProgramTest() : ui([] { return static_cast<TForm*>(zelmarin); }) {}

void ProgramTest::SetUp() {
  SetFailureHook([](TObject* sender, const Exception& e) { TestExceptClass.HandleException(sender, e); });
  CreateProgramForms();
  zelmarin->Show();
  QApplication::setActiveWindow(zelmarin->Window());
  // In Restart a failure here leaves only SetUp; the test itself goes on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(zelmarin->Window()));
}

void ProgramTest::TearDown() {
  Application.DestroyForms();
  SetFailureHook(nullptr);
}

void ProgramTest::Restart() {
  TearDown();
  SetUp();
  // Clearing comes last, so boxes shown while the forms were remade are dropped too. The help,
  // opened and modalForms lists and onModal carry over.
  dialogs.messages.clear();
}
