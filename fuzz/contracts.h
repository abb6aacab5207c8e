#pragma once
// The checks of one fuzz input against the contracts of the core's functions (see
// contracts.cpp for what counts as a finding). Each runs its function through the
// harness, so the flags and the control settings are checked too.

#include <string>
#include <vector>

#include "fuzz/harness.h"

namespace fuzz {

// ParseNumber, and FormatNumber of what it read; true when the text reads.
bool CheckParseNumber(const std::string& text);
// The two entry checks.
void CheckIsBadNumberText(const std::string& text);
void CheckLacksDigits(const std::string& text);
// The three edits: AddDecimalComma, ToggleSign, ToggleExponentSign.
void CheckEdits(const std::string& text);

// What a text function may answer on its own input error.
enum class OnError { Nothing, Empty, Input };

struct TextFunction {
  const char* name;
  std::string (*function)(const std::string&);
  bool readsAngle;
  const Box* box;                 // its own box, if it has one
  OnError onError;                // what it returns after that box
  std::vector<Failure> failures;  // besides the text's conversion failure
};

// The ten text functions of the extra functions panel.
const std::vector<TextFunction>& TextFunctions();

// One text function on `text`, in the angle unit now set; `readable` is what
// CheckParseNumber said of the text.
void CheckTextFunction(const TextFunction& f, const std::string& text, bool readable);

}  // namespace fuzz
