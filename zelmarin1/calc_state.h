#pragma once
// The calculator's shared state, owned by the main window and read or written by the
// two-operand and running calculations and by the side panels.

#include <cstdint>

#include "core/unary_functions.h"

struct TCalcState {
  // The field the side panels act on: 0 the operation box, 1 Edit1, 2 Edit2, 3 EditResult.
  std::uint8_t ActiveInput = 1;
  // The angle unit of the core's angle functions (false radians, true degrees); this is
  // the core's own flag, so the functions read it at every call.
  bool& AngleInDegrees = ::AngleInDegrees;
  // The operand store of the two-operand calculation; Operand1 is also the running
  // total of the first input.
  long double Operand1 = 0;
  long double Operand2 = 0;
  long double CalcResult = 0;
  // The operator waiting in the running calculation: 0 none, else '*', '+', '-', '/'.
  char PendingOperator = 0;
  // True: the next digit typed into Edit1 replaces its text.
  bool StartNewEntry = false;
};

extern TCalcState CalcState;
