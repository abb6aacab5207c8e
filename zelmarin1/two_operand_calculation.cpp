// The two-operand calculation: Calk and the handlers that lead to it. The keyboard flow
// they make up: first value into Edit1 and Enter (the operation box takes the focus),
// an operator character (it lands in the box and the focus goes on to Edit2), the
// second value and Enter (the result is shown in EditResult, which takes the focus).

#include "zelmarin1/main_window.h"

#include "core/number_text.h"
#include "core/operations.h"
#include "window_layer/message_box.h"
#include "window_layer/text.h"

namespace {

// A text is fit for the calculation when it passes the entry check and holds a digit;
// the second check runs only when the first one passes, so at most one of their
// messages is shown.
bool IsUnfitOperand(const std::string& text) { return IsBadNumberText(text) || LacksDigits(text); }

bool IsOperatorCharacter(char c) { return c == '%' || c == '*' || c == '+' || c == '-' || c == '/' || c == '^'; }

}  // namespace

// The steps from the first parse to the write of the result catch nothing: a text that passes both checks but is no
// number ('--5'), an overflow, a power that cannot be formed, or an operand of "^" beyond the double range ends the
// method where it arises, so the closing steps (the aqua result field and the cleared operand store) do not run and the
// values parsed so far stay stored.
void Tzelmarin::Calk(std::string FirstText, std::string SecondText, std::string OperatorText) {
  // 1. The first value.
  if (IsUnfitOperand(FirstText)) {
    Edit1.SetFocus();
    PaintInputs(clWhite, clBtnShadow);
    CalcState.ActiveInput = 1;
    return;
  }
  // 2. The first value is parsed.
  CalcState.Operand1 = ParseNumber(FirstText);
  // 3. The second value.
  if (IsUnfitOperand(SecondText)) {
    Edit2.SetFocus();
    PaintInputs(clBtnShadow, clWhite);
    CalcState.ActiveInput = 2;
  } else {
    // 4. The second value is parsed.
    CalcState.Operand2 = ParseNumber(SecondText);
    if (OperatorText.empty()) {
      // 5. No operation: ActiveInput stays as it was.
      ComboBox1.SetFocus();
      PaintInputs(clBtnShadow, clBtnShadow);
      MessageBox("Что делать-то???"_cp, "Вычисление"_cp, MB_ICONQUESTION | MB_SYSTEMMODAL);
    } else {
      // 6. Every operator text goes through ApplyOperator, "^" too (which gives 0 there).
      bool errorFlag = false;
      CalcState.CalcResult = ApplyOperator(OperatorText[0], errorFlag, CalcState.Operand1, CalcState.Operand2);
      // 7. Only the text "^" itself is a power; its operands are rounded to double first.
      if (OperatorText == "^") {
        const double base = RoundToDouble(CalcState.Operand1);
        const double exponent = RoundToDouble(CalcState.Operand2);
        CalcState.CalcResult = RaisePower(base, exponent);
      }
      // 8. A refused division keeps the old result text; the colour of Edit2 stays.
      if (errorFlag) {
        Edit2.SetFocus();
        CalcState.ActiveInput = 2;
        Edit1.SetColor(clBtnShadow);
      } else {
        EditResult.SetText(FormatNumber(CalcState.CalcResult));
        EditResult.SetFocus();
        CalcState.ActiveInput = 3;
      }
    }
  }
  // 9. The result field is marked fresh.
  EditResult.SetColor(clAqua);
  // 10. The operand store is cleared.
  CalcState.Operand1 = 0;
  CalcState.Operand2 = 0;
  CalcState.CalcResult = 0;
}

void Tzelmarin::RavnoClick(TObject*) { Calk(Edit1.Text(), Edit2.Text(), ComboBox1.Text()); }

// After a click on the result field the side panels act on it, wherever Calk has just
// sent the focus.
void Tzelmarin::EditResultClick(TObject*) {
  Calk(Edit1.Text(), Edit2.Text(), ComboBox1.Text());
  PaintInputs(clBtnShadow, clBtnShadow);
  CalcState.ActiveInput = 3;
}

// Edit2 takes digits (after the entry check of the text so far), the decimal comma
// (',' or '.', through AddDecimalComma), Backspace, space (empties the field) and Enter
// (the calculation); every other character is discarded, the minus sign and the copy,
// cut and paste characters (3, 24, 22) among them.
void Tzelmarin::Edit2KeyPress(TObject*, char& Key) {
  PaintInputs(clBtnShadow, clWhite);
  CalcState.ActiveInput = 2;
  switch (Key) {
    case '\b': break;
    case '\r':
      Calk(Edit1.Text(), Edit2.Text(), ComboBox1.Text());
      PaintInputs(clBtnShadow, clBtnShadow);
      break;
    case ' ':
      Edit2.SetText("");
      Key = 0;
      break;
    case ',':
    case '.':
      Edit2.SetText(AddDecimalComma(Edit2.Text()));
      Edit2.SetSelStart(static_cast<int>(Edit2.Text().size()));
      Key = 0;
      break;
    default:
      if (Key >= '0' && Key <= '9') {
        if (IsBadNumberText(Edit2.Text())) Key = 0;
      } else {
        Key = 0;
      }
      break;
  }
}

// An item picked from the list: the window layer writes the item into the box after
// this handler, so the net effect is the picked operator in the box, both inputs in
// the shadow colour and the operation box as the active field.
void Tzelmarin::Edit3Click(TObject*) {
  ComboBox1.SetText("");
  PaintInputs(clBtnShadow, clBtnShadow);
  CalcState.ActiveInput = 0;
}

// Typing into the box leaves exactly one operator character in it and sends the user
// on to the second value; every other character is discarded, so Backspace does not
// erase the operator.
void Tzelmarin::Edit3KeyPress(TObject*, char& Key) {
  if (!IsOperatorCharacter(Key)) {
    Key = 0;
    return;
  }
  if (!ComboBox1.Text().empty()) ComboBox1.SetText("");
  Edit2.SetFocus();
  PaintInputs(clBtnShadow, clWhite);
  CalcState.ActiveInput = 2;
}
