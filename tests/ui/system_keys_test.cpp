// Keys with Alt and the main menu from the keyboard, driven by real key events: a key
// pressed with Alt is a system key (its key-down runs, it types nothing and reaches no
// key-press handler), and F10 or Alt alone takes the keyboard into the menu bar, where
// the arrows, Enter, a first letter and Escape work the menu and never reach a field.

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "Unit4/dop_form.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/keys.h"
#include "zelmarin1/main_window.h"

namespace {

using SystemKeysTest = ProgramTest;

// Records every key handler of a control that runs, then runs the program's own one.
class KeyHandlerLog {
 public:
  explicit KeyHandlerLog(TControl& control) : control_(control) {
    down_ = control.OnKeyDown;
    press_ = control.OnKeyPress;
    control.OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) {
      downs.push_back(key);
      if (down_) down_(sender, key, shift);
    };
    control.OnKeyPress = [this](TObject* sender, char& key) {
      presses.push_back(key);
      if (press_) press_(sender, key);
    };
  }
  ~KeyHandlerLog() {
    control_.OnKeyDown = down_;
    control_.OnKeyPress = press_;
  }
  std::vector<std::uint16_t> downs;
  std::vector<char> presses;

 private:
  TControl& control_;
  TKeyEvent down_;
  TKeyPressEvent press_;
};

QWidget* KeyTarget() {
  QWidget* target = QApplication::activePopupWidget();
  if (target == nullptr) target = QApplication::focusWidget();
  return target;
}

// One key as the keyboard gives it, to whatever has the keyboard (an opened menu first).
void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
  QWidget* target = KeyTarget();
  ASSERT_NE(target, nullptr);
  if (text.isNull()) {
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey), modifiers);
  } else {
    QTest::sendKeyEvent(QTest::Press, target, static_cast<Qt::Key>(qtKey), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, KeyTarget(), static_cast<Qt::Key>(qtKey), text, modifiers);
  }
}

// Alt pressed and released with no other key between.
void AltAlone() { Key(Qt::Key_Alt, Qt::AltModifier); }

QMenuBar* Bar() { return zelmarin->Window()->findChild<QMenuBar*>(QStringLiteral("MainMenu1")); }

// The item the menu bar shows selected ("" for none).
std::string BarSelection() {
  const QAction* action = Bar()->activeAction();
  return action != nullptr ? action->objectName().toStdString() : std::string();
}

// The opened menu and its selected item ("" when no menu is open, or nothing selected).
std::string OpenMenu() {
  const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu != nullptr ? menu->objectName().toStdString() : std::string();
}
std::string MenuSelection() {
  const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  const QAction* action = menu != nullptr ? menu->activeAction() : nullptr;
  return action != nullptr ? action->objectName().toStdString() : std::string();
}

// Whether the bar draws its item `name` in the highlight colour.
bool DrawnHighlighted(const std::string& name) {
  QAction* item = nullptr;
  for (QAction* action : Bar()->actions()) {
    if (action->objectName().toStdString() == name) item = action;
  }
  if (item == nullptr) return false;
  const QImage picture = Bar()->grab(Bar()->actionGeometry(item)).toImage();
  const QRgb highlight = Bar()->palette().color(QPalette::Highlight).rgb();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) == highlight) return true;
    }
  }
  return false;
}

// ---- Alt + key ----

TEST_F(SystemKeysTest, AKeyWithAltTypesNothingAndReachesNoKeyPressHandler) {
  struct Row {
    const char* field;
    const char* before;  // typed first, without Alt
    int key;
    const char* text;
  };
  const Row rows[] = {
      {"Edit1", "12", Qt::Key_D, "d"},       {"Edit1", "12", Qt::Key_5, "5"},
      {"Edit1", "12", Qt::Key_Minus, "-"},   {"Edit1", "12", Qt::Key_Asterisk, "*"},
      {"Edit1", "12", Qt::Key_Comma, ","},   {"Edit1", "12", Qt::Key_Space, " "},
      {"Edit1", "12", Qt::Key_Return, "\r"}, {"Edit1", "12", Qt::Key_Escape, "\x1b"},
      {"Edit2", "3", Qt::Key_Q, "q"},        {"Edit2", "3", Qt::Key_Minus, "-"},
      {"Edit2", "3", Qt::Key_5, "5"},        {"Edit2", "3", Qt::Key_Return, "\r"},
      {"ComboBox1", "", Qt::Key_W, "w"},     {"ComboBox1", "", Qt::Key_Asterisk, "*"},
      {"ComboBox1", "", Qt::Key_Plus, "+"},  {"ComboBox1", "", Qt::Key_5, "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " Alt+" + QKeySequence(row.key).toString().toStdString());
    ui.Click("Button4");  // "C": the first input empty, the running calculation reset
    ui.Click("Button6");
    if (std::string(row.field) != "Edit1") ui.TypeInto("Edit1", "7");
    ui.TypeInto(row.field, row.before);
    const std::string label = ui.Text("Label1");
    const std::string result = ui.Text("EditResult");
    KeyHandlerLog log(ui.Control(row.field));
    Key(row.key, Qt::AltModifier, QString::fromLatin1(row.text));
    EXPECT_EQ(ui.Text(row.field), row.before);
    EXPECT_TRUE(log.presses.empty()) << "key-press handler ran with " << int(log.presses.front());
    // The key-downs of Alt and of the key itself.
    ASSERT_EQ(log.downs.size(), 2u);
    EXPECT_EQ(log.downs[0], VK_MENU);
    EXPECT_EQ(ui.FocusedName(), row.field);
    EXPECT_EQ(ui.Text("Label1"), label);
    EXPECT_EQ(ui.Text("EditResult"), result);
    EXPECT_EQ(OpenMenu(), "");
    EXPECT_EQ(BarSelection(), "");
  }
}

TEST_F(SystemKeysTest, KeyDownStillRunsWithAltAndAltGrStillTypes) {
  // The arrows' key-down handlers move the focus whatever modifier is held.
  ui.Focus("Edit1");
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(ui.FocusedName(), "Edit2");
  EXPECT_EQ(CalcState.ActiveInput, 2);
  Key(Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(ui.FocusedName(), "Edit1");
  EXPECT_EQ(CalcState.ActiveInput, 1);
  // A third-level character (AltGr) is typed: with the X server's level-three shift and
  // with Ctrl+Alt, as the platform's AltGr arrives.
  for (Qt::KeyboardModifiers altGr :
       {Qt::KeyboardModifiers(Qt::GroupSwitchModifier), Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)}) {
    ui.Click("Button6");
    ui.Focus("Edit2");
    KeyHandlerLog log(zelmarin->Edit2);
    Key(Qt::Key_4, altGr, QStringLiteral("4"));
    EXPECT_EQ(log.presses, std::vector<char>{'4'});
    EXPECT_EQ(ui.Text("Edit2"), "4");
  }
}

// ---- The menu from the keyboard ----

TEST_F(SystemKeysTest, F10OrAltAloneSelectsTheMenuBarAndTheArrowsMoveAlongIt) {
  for (bool f10 : {true, false}) {
    SCOPED_TRACE(f10 ? "F10" : "Alt alone");
    for (const char* field : {"Edit1", "Edit2", "ComboBox1", "EditResult"}) {
      SCOPED_TRACE(field);
      ui.Focus(field);
      KeyHandlerLog log(ui.Control(field));
      if (f10) Key(Qt::Key_F10);
      else AltAlone();
      EXPECT_EQ(BarSelection(), "N1");
      EXPECT_EQ(OpenMenu(), "");
      EXPECT_TRUE(Bar()->hasFocus());
      EXPECT_TRUE(DrawnHighlighted("N1"));  // the user sees where the keyboard is
      Key(Qt::Key_Right);
      EXPECT_EQ(BarSelection(), "N2");
      EXPECT_EQ(OpenMenu(), "");  // moving along the bar opens nothing
      EXPECT_TRUE(DrawnHighlighted("N2"));
      EXPECT_FALSE(DrawnHighlighted("N1"));
      Key(Qt::Key_Right);
      EXPECT_EQ(BarSelection(), "N5");
      Key(Qt::Key_Right);
      EXPECT_EQ(BarSelection(), "N1");
      Key(Qt::Key_Left);
      EXPECT_EQ(BarSelection(), "N5");
      Key(Qt::Key_Escape);
      EXPECT_EQ(BarSelection(), "");
      EXPECT_FALSE(DrawnHighlighted("N5"));
      EXPECT_EQ(ui.FocusedName(), field);
      // Only Alt's own key-down reached the field; nothing else of the menu did.
      for (std::uint16_t key : log.downs) EXPECT_EQ(key, VK_MENU);
      EXPECT_TRUE(log.presses.empty());
      EXPECT_FALSE(DopForm->Visible());
      EXPECT_TRUE(zelmarin->Visible());
    }
  }
}

TEST_F(SystemKeysTest, InAnOpenedMenuTheArrowsMoveEnterRunsALetterSelectsAndEscapeGoesBackStepByStep) {
  ui.TypeInto("Edit1", "12");
  KeyHandlerLog log(zelmarin->Edit1);
  Key(Qt::Key_F10);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);  // opens "?" with its first item selected
  EXPECT_EQ(OpenMenu(), "N2Menu");
  EXPECT_EQ(MenuSelection(), "Hlp");
  Key(Qt::Key_Down);
  EXPECT_EQ(MenuSelection(), "N4");
  Key(Qt::Key_Up);
  EXPECT_EQ(MenuSelection(), "Hlp");
  // The first letter of "О программе", then of "Помощь", as the Russian layout types them.
  Key(Qt::Key_J, Qt::NoModifier, QStringLiteral("о"));
  EXPECT_EQ(MenuSelection(), "N4");
  EXPECT_EQ(OpenMenu(), "N2Menu");  // selected, not run
  Key(Qt::Key_G, Qt::NoModifier, QStringLiteral("П"));
  EXPECT_EQ(MenuSelection(), "Hlp");
  // Escape closes the menu and leaves its item selected on the bar; a second Escape
  // leaves the bar, with the keyboard back in the field.
  Key(Qt::Key_Escape);
  EXPECT_EQ(OpenMenu(), "");
  EXPECT_EQ(BarSelection(), "N2");
  Key(Qt::Key_Escape);
  EXPECT_EQ(BarSelection(), "");
  EXPECT_EQ(ui.FocusedName(), "Edit1");
  EXPECT_TRUE(log.downs.empty());
  EXPECT_TRUE(log.presses.empty());
  EXPECT_EQ(ui.Text("Edit1"), "12");
  EXPECT_TRUE(dialogs.help.empty());
  EXPECT_TRUE(dialogs.modalForms.empty());
}

TEST_F(SystemKeysTest, EveryMenuCommandRunsFromTheKeyboard) {
  struct Row {
    const char* name;
    std::vector<int> keys;  // after F10
  };
  const Row rows[] = {
      {"panel", {Qt::Key_Return}},
      {"help", {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}},
      {"About box", {Qt::Key_Right, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return}},
      {"exit", {Qt::Key_Left, Qt::Key_Return}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ui.Focus("Edit1");
    KeyHandlerLog log(zelmarin->Edit1);
    Key(Qt::Key_F10);
    for (int key : row.keys) Key(key);
    EXPECT_TRUE(log.downs.empty());
    EXPECT_TRUE(log.presses.empty());
    EXPECT_EQ(OpenMenu(), "");
    EXPECT_EQ(BarSelection(), "");
  }
  EXPECT_TRUE(DopForm->Visible());
  ASSERT_EQ(dialogs.help.size(), 1u);
  EXPECT_EQ(dialogs.help[0].Anchor, "context-1");
  EXPECT_EQ(dialogs.modalForms, std::vector<std::string>{"AboutForm"});
  EXPECT_FALSE(zelmarin->Visible());
}

// Down opens a submenu, but runs no command of the bar itself; Enter does.
TEST_F(SystemKeysTest, DownOnACommandOfTheBarRunsNothing) {
  ui.Focus("Edit1");
  Key(Qt::Key_F10);
  Key(Qt::Key_Down);
  EXPECT_FALSE(DopForm->Visible());
  EXPECT_EQ(BarSelection(), "N1");
  Key(Qt::Key_Escape);
  EXPECT_EQ(ui.FocusedName(), "Edit1");
}

}  // namespace
