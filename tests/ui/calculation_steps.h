#pragma once
// Shared steps and texts of the calculation tests of the main window: the messages the
// calculations show, the error report of a failure, and program writes into the fields
// (what a paste, a side panel or the memory panel leaves there).

#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/failures.h"
#include "tests/core/core_test_support.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/combo_box.h"
#include "window_layer/edit.h"
#include "zelmarin/except_class.h"

namespace calculation_steps {

// Boxes of the entry checks, of Calk and of the refused division (UTF-8).
inline const std::string kMinusBox = core_test::kMinusBox.text;
inline const std::string kNoDigitsBox = core_test::kNoDataBox.text;
inline const std::string kUnfitCharacterBox = core_test::kUnfitBox.text;
inline const std::string kCountBox = core_test::kCountBox.text;
inline const std::string kWhatToDoBox = "Что делать-то???";
inline const std::string kDivisionByZeroBox = core_test::kDivideByZeroBox.text;

// The texts of the boxes shown, in order.
inline std::vector<std::string> TextsOf(const std::vector<ShownMessage>& shown) {
  std::vector<std::string> texts;
  for (const ShownMessage& m : shown) texts.push_back(m.text);
  return texts;
}

// The global error report of `failure` as the recorder keeps it (UTF-8).
inline std::string ReportOf(const Exception& failure) { return Cp1251ToUtf8(ErrorReport(failure)); }

// Failures by kind and UTF-8 message, as the rows of the tables name them.
inline std::string ReportOf(const std::string& kind, const std::string& messageUtf8) {
  return ReportOf(Exception(kind, Utf8ToCp1251(messageUtf8)));
}

// A write of the program into an edit or the operation box (UTF-8 in).
inline void Write(FormDriver& ui, const std::string& name, const std::string& utf8) {
  TControl& control = ui.Control(name);
  if (auto* edit = dynamic_cast<TEdit*>(&control)) edit->SetText(Utf8ToCp1251(utf8));
  if (auto* box = dynamic_cast<TComboBox*>(&control)) box->SetText(Utf8ToCp1251(utf8));
}

}  // namespace calculation_steps
