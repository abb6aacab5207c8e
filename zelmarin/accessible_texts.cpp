// The tables of names, descriptions, captions in words and colours in words, the same for
// both back-ends of the window layer (accessible_names.cpp gives them to the controls
// through the layer).

#include "zelmarin/accessible_names.h"

namespace {

// clang-format off
constexpr TAccessibleText kTexts[] = {
    // The main window.
    {"zelmarin", "", "Калькулятор Зелмарин", "Два поля ввода, выбор операции и поле результата"},
    {"zelmarin", "Label1", "Ожидающая операция: %1", "Знак операции, которая ждёт следующего числа в первом поле",
     TAccessibleRole::LiveText},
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
    {"zelmarin", "StaticText1", "Подсказка: %1", "Строка подсказки: объясняет то, что под указателем мыши",
     TAccessibleRole::StatusLine},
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

// The waiting operator in words, and nothing waiting; the hint strip while it is empty.
constexpr TAccessibleCaptionWords kCaptionWords[] = {
    {"zelmarin", "Label1", "+", "сложение"},
    {"zelmarin", "Label1", "-", "вычитание"},
    {"zelmarin", "Label1", "*", "умножение"},
    {"zelmarin", "Label1", "/", "деление"},
    {"zelmarin", "Label1", "", "нет"},
    {"zelmarin", "StaticText1", "", "нет"},
};

// The inputs are white while active (the side panels act on the active one) and grey
// otherwise; the result is aqua after a calculation and maroon once an input or the
// operation has changed.
constexpr TAccessibleColorMeaning kColorMeanings[] = {
    {"zelmarin", "Edit1", clWhite, "Активное поле: функции и память действуют на него"},
    {"zelmarin", "Edit1", clBtnShadow, "Неактивное поле"},
    {"zelmarin", "Edit2", clWhite, "Активное поле: функции и память действуют на него"},
    {"zelmarin", "Edit2", clBtnShadow, "Неактивное поле"},
    {"zelmarin", "EditResult", clAqua, "Актуален: вычислен из нынешних чисел и операции"},
    {"zelmarin", "EditResult", clMaroon, "Устарел: числа или операция изменились после вычисления"},
};
// clang-format on

}  // namespace

std::span<const TAccessibleText> AccessibleTexts() { return kTexts; }
std::span<const TAccessibleCaptionWords> AccessibleCaptionWords() { return kCaptionWords; }
std::span<const TAccessibleColorMeaning> AccessibleColorMeanings() { return kColorMeanings; }
