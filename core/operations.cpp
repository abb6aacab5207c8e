// The two-operand arithmetic: ApplyOperator and RaisePower.

#include "core/operations.h"

#include <cmath>
#include <string>

#include "core/c_runtime.h"
#include "core/failures.h"
#include "core/float_faults.h"
#include "core/messages.h"

namespace {

using namespace core_messages;

// The divisor of the per-cent operator.
constexpr long double kPerCent = 100.0L;

long double Sum(long double a, long double b) { return a + b; }
long double Difference(long double a, long double b) { return a - b; }
long double Product(long double a, long double b) { return a * b; }
long double Quotient(long double a, long double b) { return a / b; }
long double PerCent(long double a, long double b) { return (a / kPerCent) * b; }

// The operation of ApplyOperator, without the guard around it: the guarded arithmetic,
// or for a division by zero the error flag, then the box.
long double Operate(char op, bool& errorFlag, long double left, long double right) {
  using float_faults::Guarded;
  switch (op) {
    case '+': return Guarded(Sum, left, right);
    case '-': return Guarded(Difference, left, right);
    case '*': return Guarded(Product, left, right);
    case '/':
      if (right == 0) {  // +0 and -0 alike; 0 / 0 too
        errorFlag = true;
        Show(kDivideByZero);
        return 0;
      }
      return Guarded(Quotient, left, right);
    case '%': return Guarded(PerCent, left, right);
    default: return 0;
  }
}

// e ^ (exponent * ln base) for base > 0, in extended precision. A result beyond the
// extended range fails with "Результат - ну, очень много"; one below it becomes a
// denormal or 0 silently.
long double PowerOfPositive(double base, double exponent) {
  try {
    return float_faults::Guarded([](long double b, long double e) { return c_runtime::Exp(e * float_faults::Ln(b)); },
                                 static_cast<long double>(base), static_cast<long double>(exponent));
  } catch (...) {
    throw EPowerException(kFarTooMuchText);
  }
}

// Whether a whole exponent is odd; every double of 2^53 or more is even.
bool IsOdd(double wholeExponent) { return std::fmod(wholeExponent, 2.0) != 0; }

}  // namespace

long double ApplyOperator(char op, bool& errorFlag, long double left, long double right) {
  // Whatever fails inside, the arithmetic or the message box, comes out as the one
  // failure of the calculator's own; the error flag stays set when a division by zero
  // set it before its box failed.
  try {
    return Operate(op, errorFlag, left, right);
  } catch (...) {
    throw ERangeError(kResultTooBigText);
  }
}

long double RaisePower(double base, double exponent) {
  if (exponent == 0) return 1;
  if (base == 1) return 1;
  if (base == 0) {
    if (exponent > 0) return 0;
    throw EPowerException(kInfiniteResultText);
  }
  if (base > 0) return PowerOfPositive(base, exponent);
  if (exponent != std::trunc(exponent)) throw EPowerException(kCannotComputeText);
  const long double magnitude = PowerOfPositive(-base, exponent);
  return IsOdd(exponent) ? -magnitude : magnitude;
}

double RoundToDouble(long double value) {
  return float_faults::Guarded([](long double v) { return static_cast<double>(v); }, value);
}
