// libFuzzer target over the calculator's number texts: ParseNumber, the two entry
// checks, the three edits and the ten text functions (the angle functions in radians
// and in degrees), fed with any bytes, of any length.
//
// This file is the input: each fuzz input is one text, handed to every function. What
// each function must do with it is in contracts.cpp; how a call is run and watched
// (dirty flags, control settings, failures of no known kind) is in harness.h. Crashes,
// sanitizer reports, hangs and runaway memory are the fuzzer's own findings.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/calc_core.h"
#include "fuzz/contracts.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::RecordBoxes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool readable = CheckParseNumber(text);
  CheckIsBadNumberText(text);
  CheckLacksDigits(text);
  CheckEdits(text);
  for (const TextFunction& f : TextFunctions()) {
    AngleInDegrees = false;
    CheckTextFunction(f, text, readable);
    if (f.readsAngle) {
      AngleInDegrees = true;
      CheckTextFunction(f, text, readable);
      AngleInDegrees = false;
    }
  }
  return 0;
}
