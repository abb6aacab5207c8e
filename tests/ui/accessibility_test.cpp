// What a screen reader learns of the program: every window, control and menu read
// through Qt's accessibility interface has a Russian name, the names tell the controls of
// one window apart, buttons are named by what they do rather than by their captions, and
// the result field has a description.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <map>
#include <set>

#include "core/cp1251.h"
#include "program_settings.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/application.h"
#include "window_layer/buttons.h"
#include "zelmarin/accessible_names.h"

namespace {

using AccessibilityTest = ProgramTest;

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

TEST_F(AccessibilityTest, EveryWindowAndControlHasARussianName) {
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

}  // namespace
