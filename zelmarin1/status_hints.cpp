// The hint strip: the mouse-move handlers that tell in StaticText1 what lies under the
// mouse. The strip ignores a write of the text it already shows, so they run on every
// movement; a text stays after the mouse has left its control until another handler
// writes a different one. Only the background rule of FormMouseMove empties the strip.

#include "window_layer/text.h"
#include "zelmarin1/main_window.h"

namespace {

// The fifth letter of "значeния" is the Latin e (101), not the Cyrillic е: the hint is
// shown with exactly that character.
const std::string& SecondValueHint() {
  static const std::string hint = "Ввод второго знач"_cp + 'e' + "ния"_cp;
  return hint;
}

const std::string& ClearHint() {
  static const std::string hint = "Сброс значения (клавиша ПРОБЕЛ очищает только окно ввода)"_cp;
  return hint;
}

const std::string& SignHint() {
  static const std::string hint = "Инверсия знака числа"_cp;
  return hint;
}

const std::string& StoreHint() {
  static const std::string hint = "Запомнить значение"_cp;
  return hint;
}

// Ends in a blank.
const std::string& ResultHint() {
  static const std::string hint = "Результат операции над значениями "_cp;
  return hint;
}

const std::string& OperationChoiceHint() {
  static const std::string hint = "Выбор операции: * / + % ^"_cp;
  return hint;
}

const std::string& KeyboardHint() {
  static const std::string hint = "Для ввода значений используйте клавиатуру"_cp;
  return hint;
}

}  // namespace

// The main window's own background (no control under the mouse), by region of the
// client area, bounds inclusive:
//   1. X 1..37, Y 21..47, the frame around the operation box: the box's text, or the
//      list of operations while it is empty;
//   2. else Y 4..106, any X: the keyboard hint;
//   3. else (Y 3 or less, 107 or more): the strip is emptied.
void Tzelmarin::FormMouseMove(TObject*, TShiftState, int X, int Y) {
  if (X > 0 && X < 38 && Y > 20 && Y < 48) {
    StaticText1.SetCaption(ComboBox1.Text().empty() ? OperationChoiceHint() : ComboBox1.Text());
  } else if (Y > 3 && Y < 107) {
    StaticText1.SetCaption(KeyboardHint());
  } else {
    StaticText1.SetCaption("");
  }
}

void Tzelmarin::Edit2MouseMove(TObject*, TShiftState, int, int) { StaticText1.SetCaption(SecondValueHint()); }

// The three store buttons "П->".
void Tzelmarin::Button1MouseMove(TObject*, TShiftState, int, int) { StaticText1.SetCaption(StoreHint()); }

// "=" and the result field: the calculation as it stands, "12 + 3 =", once both values
// and the operation are there (the texts as typed, unchecked), else the general hint.
void Tzelmarin::Button3MouseMove(TObject*, TShiftState, int, int) {
  const std::string first = Edit1.Text();
  const std::string operation = ComboBox1.Text();
  const std::string second = Edit2.Text();
  if (first.empty() || operation.empty() || second.empty()) {
    StaticText1.SetCaption(ResultHint());
    return;
  }
  StaticText1.SetCaption(first + ' ' + operation + ' ' + second + " =");
}

// The two "C" buttons.
void Tzelmarin::Button4MouseMove(TObject*, TShiftState, int, int) { StaticText1.SetCaption(ClearHint()); }

// The two "/-/" buttons.
void Tzelmarin::Button5MouseMove(TObject*, TShiftState, int, int) { StaticText1.SetCaption(SignHint()); }
