#include "zelmarin/accessible_names.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>
#include <string_view>

#include "core/cp1251.h"
#include "window_layer/application.h"
#include "window_layer/buttons.h"
#include "window_layer/labels.h"

namespace {

constexpr const char* kMenuBarName = "Главное меню";
constexpr const char* kHelpMenuName = "Справка";  // the submenu captioned "?"

// The caption that the form gave the control, UTF-8; "" for controls without one.
QString CaptionOf(const TControl& control) {
  std::string caption;
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) caption = label->Caption();
  else if (const auto* button = dynamic_cast<const TButton*>(&control)) caption = button->Caption();
  else if (const auto* radio = dynamic_cast<const TRadioButton*>(&control)) caption = radio->Caption();
  return QString::fromStdString(Cp1251ToUtf8(caption)).trimmed();
}

void Apply(QWidget* widget, const TAccessibleText& text, const QString& caption) {
  widget->setAccessibleName(QString::fromUtf8(text.Name).replace(QStringLiteral("%1"), caption));
  widget->setAccessibleDescription(QString::fromUtf8(text.Description));
}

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

void ApplyAccessibleNames() {
  for (const auto& form : Application.Forms()) {
    for (const TAccessibleText& text : AccessibleTexts()) {
      if (form->Name() != text.Form) continue;
      if (*text.Control == '\0') {
        Apply(form->Window(), text, QString::fromStdString(Cp1251ToUtf8(form->Caption())));
      } else if (TControl* control = form->FindControl(text.Control)) {
        Apply(control->Widget(), text, CaptionOf(*control));
        // The text field inside the operation box carries the box's name too.
        if (auto* box = qobject_cast<QComboBox*>(control->Widget()); box != nullptr && box->lineEdit() != nullptr) {
          Apply(box->lineEdit(), text, QString());
        }
      }
    }
    NameMenus(form->Window());
  }
}
