#pragma once
// The fuzzer's harness: it runs one call of the core the way the contracts need it, and
// stops the run at a finding.
//
// Each call runs twice, once with clean and once with every floating-point flag raised
// before it; the outcome (the answer, or the failure that escaped, and the boxes shown)
// must be the same, and the floating-point control settings (rounding, precision,
// masks) must be as the call found them. A failure that is no Exception is a finding.
// A finding writes one line to standard error and stops the run with __builtin_trap().

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/calc_core.h"

namespace fuzz {

// One message box as the core showed it (Windows-1251 texts).
struct Box {
  std::string text;
  std::string caption;
  unsigned flags;
  bool operator==(const Box&) const = default;
};

// A failure as its kind and message (Windows-1251).
struct Failure {
  std::string kind;
  std::string message;
  bool operator==(const Failure&) const = default;
};

// What a call did: its answer (a text, "true"/"false", or a value's bits), or the
// failure that escaped, and the boxes in the order shown.
struct Outcome {
  bool failed = false;
  Failure failure;
  std::string answer;
  std::vector<Box> boxes;
  bool operator==(const Outcome&) const = default;
};

// Installs the sink that records the boxes of each call.
void RecordBoxes();

// Reports a finding in `function` and stops the run.
[[noreturn]] void Finding(const char* function, const std::string& what);

// The 10 bytes of an extended value, to compare answers by.
std::string BitsOf(long double value);

// The control settings a call must leave as it found them: the x87 control word
// (masks, precision, rounding) and MXCSR without its flags.
std::uint64_t ControlSettings();

// Sets or clears every exception flag of the x87 unit and of SSE; masks stay, so no
// fault traps.
void SetAllFlags(bool raised);

// The boxes recorded since the last call to this.
std::vector<Box> TakeBoxes();

// One run of `call`, which returns the answer as a text, with clean or dirty flags.
template <class Call>
Outcome RunOnce(const char* function, Call call, bool dirtyFlags) {
  Outcome outcome;
  TakeBoxes();
  const std::uint64_t settings = ControlSettings();
  SetAllFlags(dirtyFlags);
  try {
    outcome.answer = call();
  } catch (const Exception& e) {
    outcome.failed = true;
    outcome.failure = {e.ClassName(), e.Message()};
  } catch (const std::exception& e) {
    Finding(function, std::string("std::exception escaped: ") + e.what());
  } catch (...) {
    Finding(function, "a failure of no known kind escaped");
  }
  if (ControlSettings() != settings) Finding(function, "the floating-point control changed");
  outcome.boxes = TakeBoxes();
  return outcome;
}

// The call with clean flags; the same call with every flag raised must do the same.
template <class Call>
Outcome Run(const char* function, Call call) {
  const Outcome clean = RunOnce(function, call, false);
  const Outcome dirty = RunOnce(function, call, true);
  if (!(clean == dirty)) Finding(function, "the outcome depends on floating-point flags raised before");
  return clean;
}

// Findings unless the outcome is the failure `expected`, with no box before it.
void ExpectFailure(const char* function, const Outcome& outcome, const Failure& expected);
// A finding when a failure escaped.
void ExpectNoFailure(const char* function, const Outcome& outcome);
// A finding unless exactly the boxes `expected` were shown, in that order.
void ExpectBoxes(const char* function, const Outcome& outcome, const std::vector<Box>& expected);

}  // namespace fuzz
