// What a screen reader learns of the program: every window, control and menu read
// through Qt's accessibility interface has a Russian name, the names tell the controls of
// one window apart, buttons are named by what they do rather than by their captions, and
// the result field has a description. What a sighted user reads off a text or a colour
// is there in words too: the waiting operator and the hint strip in their names and
// texts, the active input and the fresh or stale result in their descriptions; the
// result field reports itself read-only and nothing else. A screen reader reads them once
// it has turned Qt's accessibility on, as Qt's bridge to it does when it starts: each test
// does that first.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <map>
#include <set>

#include "core/cp1251.h"
#include "program_settings.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/application.h"
#include "window_layer/buttons.h"
#include "zelmarin/accessible_names.h"
#include "zelmarin1/main_window.h"

namespace {

class AccessibilityTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    QAccessible::setActive(true);
  }
};

std::string Utf8(const QString& text) { return text.toStdString(); }

QString AccessibleText(QObject* object, QAccessible::Text kind) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface != nullptr ? iface->text(kind) : QString();
}

bool HasCyrillic(const QString& text) {
  for (QChar c : text) {
    if (c.script() == QChar::Script_Cyrillic) return true;
  }
  return false;
}

std::string Where(const TForm& form, const QWidget* widget) {
  return form.Name() + "." + widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ")";
}

void ExpectEveryWindowAndControlNamed() {
  for (const auto& form : Application.Forms()) {
    const QString windowName = AccessibleText(form->Window(), QAccessible::Name);
    EXPECT_TRUE(HasCyrillic(windowName)) << form->Name() << " window: '" << windowName.toStdString() << "'";
    ASSERT_FALSE(form->Controls().empty()) << form->Name() << " has no controls yet";
    for (TControl* control : form->Controls()) {
      const QString name = AccessibleText(control->Widget(), QAccessible::Name);
      EXPECT_TRUE(HasCyrillic(name)) << Where(*form, control->Widget()) << ": '" << name.toStdString() << "'";
    }
  }
}

TEST_F(AccessibilityTest, EveryWindowAndControlHasARussianName) { ExpectEveryWindowAndControlNamed(); }

// Forms created while accessibility is on are named as they are created: the program's
// forms made anew, without accessibility being turned on again.
TEST_F(AccessibilityTest, FormsCreatedWhileAccessibilityIsOnAreNamed) {
  ProgramTest::TearDown();
  ProgramTest::SetUp();
  ExpectEveryWindowAndControlNamed();
}

// Whatever can take the keyboard focus inside a window (also the text field inside the
// operation box) is named, so the focus never lands on a nameless object.
TEST_F(AccessibilityTest, EveryFocusableWidgetHasAName) {
  for (const auto& form : Application.Forms()) {
    for (QWidget* widget : form->Window()->findChildren<QWidget*>()) {
      if (widget->window() != form->Window() || widget->focusPolicy() == Qt::NoFocus) continue;
      EXPECT_FALSE(AccessibleText(widget, QAccessible::Name).isEmpty()) << Where(*form, widget);
    }
  }
}

TEST_F(AccessibilityTest, NamesTellTheControlsOfOneWindowApart) {
  for (const auto& form : Application.Forms()) {
    std::map<QString, std::string> seen;
    for (TControl* control : form->Controls()) {
      const QString name = AccessibleText(control->Widget(), QAccessible::Name);
      const auto [at, fresh] = seen.emplace(name, control->Name());
      EXPECT_TRUE(fresh) << form->Name() << ": " << control->Name() << " and " << at->second << " are both called '"
                         << name.toStdString() << "'";
    }
  }
}

// "C", "/-/", "П->", "=", "Sin", "Pi", the two picture buttons and the radio buttons,
// whose own captions are hidden: a button's name says what it does, not its caption.
TEST_F(AccessibilityTest, ButtonsAreNamedByWhatTheyDoNotByTheirCaptions) {
  int buttons = 0;
  for (const auto& form : Application.Forms()) {
    for (TControl* control : form->Controls()) {
      std::string caption;
      if (const auto* button = dynamic_cast<const TButton*>(control)) caption = button->Caption();
      else if (const auto* radio = dynamic_cast<const TRadioButton*>(control)) caption = radio->Caption();
      else continue;
      ++buttons;
      const QString name = AccessibleText(control->Widget(), QAccessible::Name);
      EXPECT_NE(name, QString::fromStdString(Cp1251ToUtf8(caption)).trimmed())
          << form->Name() << "." << control->Name() << " is named by its caption";
      EXPECT_GE(name.size(), 4) << form->Name() << "." << control->Name() << ": '" << name.toStdString() << "'";
    }
  }
  EXPECT_GE(buttons, 8) << "the main window alone has eight buttons";
}

TEST_F(AccessibilityTest, TheResultFieldHasADescription) {
  EXPECT_TRUE(HasCyrillic(AccessibleText(ui.Widget("EditResult"), QAccessible::Description)));
}

// The link labels of the About box are read with the address they open.
TEST_F(AccessibilityTest, TheAboutLinksAreReadWithTheirAddresses) {
  FormDriver about{[] { return Application.Forms()[2].get(); }};
  struct Case {
    const char* label;
    std::string address;
  };
  const Case cases[] = {{"Label6", Cp1251ToUtf8(DeveloperContact)}, {"Label3", Cp1251ToUtf8(HomePageUrl)}};
  for (const Case& c : cases) {
    const QString name = AccessibleText(about.Widget(c.label), QAccessible::Name);
    EXPECT_TRUE(HasCyrillic(name)) << c.label;
    EXPECT_TRUE(name.contains(QString::fromStdString(c.address))) << c.label << ": '" << name.toStdString() << "'";
  }
}

TEST_F(AccessibilityTest, TheMainMenuAndEachOfItsItemsHaveNames) {
  auto* bar = ui.Form().Window()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
  ASSERT_NE(iface, nullptr);
  EXPECT_TRUE(HasCyrillic(iface->text(QAccessible::Name)));
  ASSERT_EQ(iface->childCount(), 3);
  for (int i = 0; i < iface->childCount(); ++i) {
    EXPECT_FALSE(iface->child(i)->text(QAccessible::Name).isEmpty()) << "menu item " << i;
  }
  int submenus = 0;
  for (QAction* item : bar->actions()) {
    if (QMenu* menu = item->menu()) {
      ++submenus;
      EXPECT_TRUE(HasCyrillic(AccessibleText(menu, QAccessible::Name))) << item->text().toStdString();
    }
  }
  EXPECT_EQ(submenus, 1) << "the menu \"?\"";
}

// Every row of the table names a window or control that exists, so a misspelt name
// cannot leave a control silently unnamed.
TEST_F(AccessibilityTest, EveryRowOfTheTableNamesAnExistingControl) {
  std::set<std::string> forms;
  for (const auto& form : Application.Forms()) forms.insert(form->Name());
  for (const TAccessibleText& row : AccessibleTexts()) {
    ASSERT_TRUE(forms.count(row.Form)) << row.Form;
    if (*row.Control == '\0') continue;
    const TForm* form = nullptr;
    for (const auto& f : Application.Forms()) {
      if (f->Name() == row.Form) form = f.get();
    }
    EXPECT_NE(form->FindControl(row.Control), nullptr) << row.Form << "." << row.Control;
  }
}

// Every row of the tables of captions and colours in words names a control that exists
// (a label for the captions).
TEST_F(AccessibilityTest, EveryRowOfTheWordTablesNamesAnExistingControl) {
  const auto find = [](const char* formName, const char* control) -> TControl* {
    for (const auto& form : Application.Forms()) {
      if (form->Name() == formName) return form->FindControl(control);
    }
    return nullptr;
  };
  for (const TAccessibleCaptionWords& row : AccessibleCaptionWords()) {
    EXPECT_NE(dynamic_cast<TLabel*>(find(row.Form, row.Control)), nullptr) << row.Form << "." << row.Control;
  }
  for (const TAccessibleColorMeaning& row : AccessibleColorMeanings()) {
    EXPECT_NE(find(row.Form, row.Control), nullptr) << row.Form << "." << row.Control;
  }
}

// A running calculation: the waiting operator's label is named by the operation in words
// and offers the operator as its text, while the focus stays in the first input. (That
// each change is announced, the screen reader test hears on the bus: Qt sends no
// accessibility events on the offscreen platform.)
TEST_F(AccessibilityTest, TheWaitingOperatorIsReadInWords) {
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(ui.Widget("Label1"));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->textInterface(), nullptr) << "the label offers no text";
  EXPECT_EQ(Utf8(label->text(QAccessible::Name)), "Ожидающая операция: нет");
  struct Step {
    const char* keys;
    const char* name;
    const char* text;
  };
  const Step steps[] = {
      {"12+", "Ожидающая операция: сложение", "+"}, {"3*", "Ожидающая операция: умножение", "*"},
      {"4-", "Ожидающая операция: вычитание", "-"}, {"10/", "Ожидающая операция: деление", "/"},
      {"5\r", "Ожидающая операция: нет", ""},
  };
  ui.Focus("Edit1");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    ui.Type(step.keys);
    EXPECT_EQ(Utf8(label->text(QAccessible::Name)), step.name);
    QAccessibleTextInterface* text = label->textInterface();
    EXPECT_EQ(Utf8(text->text(0, text->characterCount())), step.text);
    EXPECT_FALSE(label->state().focusable) << "the label could take the focus";
    EXPECT_EQ(ui.FocusedName(), "Edit1");
  }
  EXPECT_EQ(ui.Text("Edit1"), "10");  // ((12 + 3) * 4 - 10) / 5
}

// The hint strip is the window's status line, named and read by the hint it shows.
TEST_F(AccessibilityTest, TheHintStripIsAStatusLineReadByItsHint) {
  QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(ui.Widget("StaticText1"));
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->role(), QAccessible::StatusBar);
  ASSERT_NE(strip->textInterface(), nullptr) << "the strip offers no text";
  struct Row {
    const char* over;
    const char* hint;
  };
  const Row rows[] = {
      {"Button4", "Сброс значения (клавиша ПРОБЕЛ очищает только окно ввода)"},
      {"Button5", "Инверсия знака числа"},
      {"Button1", "Запомнить значение"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.over);
    ui.MoveMouseOver(row.over);
    EXPECT_EQ(Utf8(strip->text(QAccessible::Name)), std::string("Подсказка: ") + row.hint);
    QAccessibleTextInterface* text = strip->textInterface();
    EXPECT_EQ(Utf8(text->text(0, text->characterCount())), row.hint);
  }
}

// The colours in words: an input's description begins by telling whether it is the
// active one (white) or not (grey), the result's whether it is fresh (aqua) or stale
// (maroon); each description follows its field's colour through a two-operand
// calculation.
TEST_F(AccessibilityTest, DescriptionsTellWhatTheColoursShow) {
  const auto describes = [&](const char* field) {
    const QString description = AccessibleText(ui.Widget(field), QAccessible::Description);
    const TColor colour = ui.Color(field);
    const char* expected = colour == clWhite       ? "Активное поле"
                           : colour == clBtnShadow ? "Неактивное поле"
                           : colour == clAqua      ? "Актуален"
                           : colour == clMaroon    ? "Устарел"
                                                   : "?";
    return description.startsWith(QString::fromUtf8(expected)) ? std::string("yes")
                                                               : field + std::string(": ") + Utf8(description);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"at the start", [] {}},
      {"Down in the first input", [&] { ui.Press(Qt::Key_Down); }},
      {"Up in the second input", [&] { ui.Press(Qt::Key_Up); }},
      {"7 Enter - 2 Enter", [&] { ui.Type("7\r-2\r"); }},
      {"Up in the result, 5",
       [&] {
         ui.Press(Qt::Key_Up);
         ui.Type("5");
       }},
  };
  ui.Focus("Edit1");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    for (const char* field : {"Edit1", "Edit2", "EditResult"}) EXPECT_EQ(describes(field), "yes");
  }
  EXPECT_EQ(ui.Text("EditResult"), "5");
  EXPECT_EQ(ui.Color("EditResult"), clMaroon);
}

// The result field is read-only, and says only that: not editable, nothing to edit with,
// its text there to read.
TEST_F(AccessibilityTest, TheResultFieldIsReadOnlyAndNotEditable) {
  ui.TypeInto("Edit1", "7\r-2\r");
  QAccessibleInterface* result = QAccessible::queryAccessibleInterface(ui.Widget("EditResult"));
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->state().readOnly);
  EXPECT_FALSE(result->state().editable);
  EXPECT_EQ(result->editableTextInterface(), nullptr);
  QAccessibleTextInterface* text = result->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Utf8(text->text(0, text->characterCount())), "5");
  // The inputs take typing, and say so.
  for (const char* input : {"Edit1", "Edit2"}) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(ui.Widget(input));
    EXPECT_TRUE(field->state().editable) << input;
    EXPECT_FALSE(field->state().readOnly) << input;
  }
}

}  // namespace
