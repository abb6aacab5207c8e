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

// clang-format off
constexpr TAccessibleText kTexts[] = {
    // The main window.
    {"zelmarin", "", "Калькулятор Зелмарин", "Два поля ввода, выбор операции и поле результата"},
    {"zelmarin", "Label1", "Ожидающая операция", "Знак операции, которая ждёт следующего числа в первом поле"},
    {"zelmarin", "Edit1", "Первое число",
     "Поле ввода первого числа; работает и как калькулятор с клавиатуры: + - * / и Enter"},
    {"zelmarin", "Edit2", "Второе число", "Поле ввода второго числа"},
    {"zelmarin", "ComboBox1", "Операция", "Выбор операции: + - / * % ^"},
    {"zelmarin", "EditResult", "Результат",
     "Результат операции над первым и вторым числом; щелчок по полю вычисляет его заново"},
    {"zelmarin", "Button1", "Запомнить первое число", "Копирует первое число в панель памяти"},
    {"zelmarin", "Button2", "Запомнить второе число", "Копирует второе число в панель памяти"},
    {"zelmarin", "Button8", "Запомнить результат", "Копирует результат в панель памяти"},
    {"zelmarin", "Button3", "Вычислить", "Результат операции над первым и вторым числом"},
    {"zelmarin", "Button4", "Очистить первое число", "Сброс значения первого поля"},
    {"zelmarin", "Button6", "Очистить второе число", "Сброс значения второго поля"},
    {"zelmarin", "Button5", "Сменить знак первого числа", "Инверсия знака числа"},
    {"zelmarin", "Button7", "Сменить знак второго числа", "Инверсия знака числа"},
    {"zelmarin", "StaticText1", "Подсказка", "Строка подсказки: объясняет то, что под указателем мыши"},
    {"zelmarin", "Panel1", "Разделитель", "Черта между полями и строкой подсказки"},

    // The extra functions panel: each button acts on the active field of the main window.
    {"DopForm", "", "Дополнительные функции", "Функции одного аргумента; действуют на активное поле ввода"},
    {"DopForm", "RadioButton1", "Углы в радианах", "Величина угла в радианах"},
    {"DopForm", "RadioButton2", "Углы в градусах", "Величина угла в градусах"},
    {"DopForm", "Label1", "Радианы", ""},
    {"DopForm", "Label2", "Градусы", ""},
    {"DopForm", "SinButton", "Синус", "Синус числа в активном поле"},
    {"DopForm", "CosButton", "Косинус", "Косинус числа в активном поле"},
    {"DopForm", "TgButton", "Тангенс", "Тангенс числа в активном поле"},
    {"DopForm", "CtgButton", "Котангенс", "Котангенс числа в активном поле"},
    {"DopForm", "OneDivXButton", "Обратное значение", "Единица, делённая на число в активном поле"},
    {"DopForm", "LogButton", "Натуральный логарифм", "Натуральный логарифм числа в активном поле"},
    {"DopForm", "Button1", "Десятичный логарифм", "Десятичный логарифм числа в активном поле"},
    {"DopForm", "FactorButton", "Факториал", "Факториал целого положительного числа в активном поле"},
    {"DopForm", "KorButton", "Квадратный корень", "Корень квадратный из числа в активном поле"},
    {"DopForm", "BtnKvadrat", "Квадрат числа", "Значение в активном поле, возведённое в квадрат"},
    {"DopForm", "PiButton", "Число пи", "Ввод числа пи в активное поле"},
    {"DopForm", "ButtonExp", "Порядок числа", "Ввод научной записи числа и смена знака степени"},

    // The About box: the labels say what their texts are.
    {"AboutForm", "", "О программе", ""},
    {"AboutForm", "Label1", "Название программы: %1", ""},
    {"AboutForm", "Label2", "%1", ""},
    {"AboutForm", "Label7", "Дата выпуска: %1", ""},
    {"AboutForm", "Label5", "Электронная почта разработчика", ""},
    {"AboutForm", "Label6", "Написать письмо разработчику: %1", "Щелчок открывает новое письмо по этому адресу"},
    {"AboutForm", "Label4", "Домашняя страничка разработчика", ""},
    {"AboutForm", "Label3", "Открыть домашнюю страничку: %1", "Щелчок открывает страничку в браузере"},

    // The memory panel.
    {"MemoryForm", "", "Панель памяти", "Двойной щелчок на панели закрывает её"},
    {"MemoryForm", "Label1", "Первая константа", ""},
    {"MemoryForm", "Label2", "Вторая константа", ""},
    {"MemoryForm", "Label3", "Результат", ""},
    {"MemoryForm", "Edit1", "Первая константа в памяти", "Двойной щелчок переносит значение в активное поле ввода"},
    {"MemoryForm", "Edit2", "Вторая константа в памяти", "Двойной щелчок переносит значение в активное поле ввода"},
    {"MemoryForm", "Edit3", "Результат в памяти", "Двойной щелчок переносит значение в активное поле ввода"},
};
// clang-format on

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

std::span<const TAccessibleText> AccessibleTexts() { return kTexts; }

void ApplyAccessibleNames() {
  for (const auto& form : Application.Forms()) {
    for (const TAccessibleText& text : kTexts) {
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
