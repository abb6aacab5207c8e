// The form windows and the main menus for Qt's accessibility: a window by the table's row
// for the form, the menu bar as the main menu, a submenu by its caption.

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include "core/cp1251.h"
#include "window_layer/application.h"
#include "window_layer/form.h"
#include "zelmarin/accessible_names.h"

namespace {

constexpr const char* kMenuBarName = "Главное меню";
constexpr const char* kHelpMenuName = "Справка";  // the submenu captioned "?"

void NameMenus(QWidget* window) {
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
    bar->setAccessibleName(QString::fromUtf8(kMenuBarName));
    for (QAction* item : bar->actions()) {
      // A submenu's name is its caption; only "?" says nothing by itself.
      if (QMenu* menu = item->menu()) {
        const QString title = item->text();
        menu->setAccessibleName(title == QStringLiteral("?") ? QString::fromUtf8(kHelpMenuName) : title);
      }
    }
  }
}

}  // namespace

void NameWindowsAndMenus() {
  for (const auto& form : Application.Forms()) {
    for (const TAccessibleText& row : AccessibleTexts()) {
      if (form->Name() != row.Form || *row.Control != '\0') continue;
      const QString caption = QString::fromStdString(Cp1251ToUtf8(form->Caption()));
      form->Window()->setAccessibleName(QString::fromUtf8(row.Name).replace(QStringLiteral("%1"), caption));
      form->Window()->setAccessibleDescription(QString::fromUtf8(row.Description));
    }
    NameMenus(form->Window());
  }
}

namespace {

// Whether Qt's accessibility has been turned on in this process: from then on the forms
// are named as they are created.
bool AccessibilityTurnedOn = false;

class NamesWhenTurnedOn : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    AccessibilityTurnedOn = true;
    ApplyAccessibleNames();
  }
};

}  // namespace

// The names, set at start-up, would cost each control an accessibility event and an
// interface of Qt's made for it, for no one to read, and each change of a caption or a
// colour would be told to no one.
void ApplyAccessibleNamesWhenAsked() {
  // Never removed: Qt's list of observers goes at the end of the process before this one.
  static NamesWhenTurnedOn observer;
  static const bool installed = (QAccessible::installActivationObserver(&observer), true);
  (void)installed;
  if (QAccessible::isActive()) AccessibilityTurnedOn = true;
  if (AccessibilityTurnedOn) ApplyAccessibleNames();
}
