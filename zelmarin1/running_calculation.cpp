// The running calculation in the first input: Edit1 as a keyboard calculator. Its state
// lives in CalcState: Operand1 is the running total, PendingOperator the operator
// waiting for its right operand (shown in Label1), StartNewEntry says that Edit1 shows
// a finished value which the next digit or comma replaces. Operators apply in the order
// typed, without precedence: 2 + 3 * 4 Enter shows 20.
//
// A failure of ParseNumber (a text that is no number, such as '--5' or a lone "-") or of
// ApplyOperator (an overflow) is not caught: it ends the key at that point, before any
// field of the state or Label1 has been written, and the key does not enter the text.

#include "zelmarin1/main_window.h"

#include "core/number_text.h"
#include "core/operations.h"

namespace {

bool IsRunningOperator(char c) { return c == '*' || c == '+' || c == '-' || c == '/'; }

}  // namespace

void Tzelmarin::Edit1KeyPress(TObject*, char& Key) {
  PaintInputs(clWhite, clBtnShadow);
  CalcState.ActiveInput = 1;
  // ApplyOperator's flag is not read here: a refused division gives 0, which becomes
  // the new total like any other result.
  bool errorFlag = false;

  if (Key == '\b') return;  // the field deletes as usual; the state stays

  if (Key == '\r') {
    const std::string text = Edit1.Text();
    // The three tests run in this order, each only when the one before passed, so at
    // most one message is shown.
    if (CalcState.PendingOperator != 0 && !IsBadNumberText(text) && !LacksDigits(text)) {
      CalcState.Operand1 = ApplyOperator(CalcState.PendingOperator, errorFlag, CalcState.Operand1, ParseNumber(text));
      Edit1.SetText(FormatNumber(CalcState.Operand1));
      CalcState.Operand1 = 0;
    } else {
      // No operation waits (or the text is unfit): on into the two-operand calculation.
      ComboBox1.SetText("");
      ComboBox1.SetFocus();
      PaintInputs(clBtnShadow, clBtnShadow);
    }
    Label1.SetCaption("");
    CalcState.PendingOperator = 0;
    CalcState.StartNewEntry = true;
    return;
  }

  if (Key == ' ') {
    // Clears the current entry only: the pending operator and the total stay.
    Edit1.SetText("");
    Key = 0;
    CalcState.StartNewEntry = true;
    return;
  }

  if (IsRunningOperator(Key)) {
    const std::string text = Edit1.Text();
    if (!text.empty()) {
      if (CalcState.PendingOperator == 0) {
        CalcState.Operand1 = ParseNumber(text);
        CalcState.StartNewEntry = true;
        CalcState.PendingOperator = Key;
      } else if (!CalcState.StartNewEntry) {
        // The right operand has been typed: the pending operation runs and its total
        // is shown. Right after an operator nothing happens, the first one stays.
        CalcState.Operand1 = ApplyOperator(CalcState.PendingOperator, errorFlag, CalcState.Operand1, ParseNumber(text));
        CalcState.PendingOperator = Key;
        CalcState.StartNewEntry = true;
        Edit1.SetText(FormatNumber(CalcState.Operand1));
      }
    }
    Label1.SetCaption(CalcState.PendingOperator != 0 ? std::string(1, CalcState.PendingOperator) : std::string());
    // Operators never enter the text: a leading minus comes from the "/-/" button.
    Key = 0;
    return;
  }

  if (Key == ',' || Key == '.') {
    // A new number begins as "0,".
    if (CalcState.StartNewEntry) {
      CalcState.StartNewEntry = false;
      Edit1.SetText("");
    }
    Edit1.SetText(AddDecimalComma(Edit1.Text()));
    Key = 0;
    Edit1.SetSelStart(static_cast<int>(Edit1.Text().size()));
    return;
  }

  if (Key >= '0' && Key <= '9') {
    if (CalcState.StartNewEntry) {
      // The digit goes on into the emptied field.
      CalcState.StartNewEntry = false;
      Edit1.SetText("");
    } else if (IsBadNumberText(Edit1.Text())) {
      Key = 0;
    }
    return;
  }

  // Letters, '%', '^', '=', the copy, cut and paste characters and every other one.
  Key = 0;
}
