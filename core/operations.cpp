// The two-operand arithmetic: ApplyOperator and RaisePower.

#include "core/operations.h"

#include <cmath>
#include <string>

#include "core/failures.h"
#include "core/float_faults.h"
#include "core/message_sink.h"

namespace {

// Windows-1251 texts.
// "Делить на 0 нельзя !!!"
const char kDivideByZeroText[] =
    "\xC4\xE5\xEB\xE8\xF2\xFC\x20\xED\xE0\x20\x30\x20\xED\xE5\xEB\xFC\xE7\xFF\x20\x21\x21\x21";
// "ОШИБКА!!!"
const char kDivideByZeroCaption[] = "\xCE\xD8\xC8\xC1\xCA\xC0\x21\x21\x21";
// "Результат = до фига"
const char kResultTooBigText[] =
    "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\x20\x3D\x20\xE4\xEE\x20\xF4\xE8\xE3\xE0";
// "Результат - бесконечное значение"
const char kInfiniteResultText[] =
    "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\x20\x2D\x20\xE1\xE5\xF1\xEA\xEE\xED\xE5\xF7\xED\xEE\xE5"
    "\x20\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5";
// "Не могу подсчитать в уме"
const char kCannotComputeText[] =
    "\xCD\xE5\x20\xEC\xEE\xE3\xF3\x20\xEF\xEE\xE4\xF1\xF7\xE8\xF2\xE0\xF2\xFC\x20\xE2\x20\xF3\xEC"
    "\xE5";
// "Результат - ну, очень много"
const char kFarTooMuchText[] =
    "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\x20\x2D\x20\xED\xF3\x2C\x20\xEE\xF7\xE5\xED\xFC\x20\xEC"
    "\xED\xEE\xE3\xEE";

// The divisor of the per-cent operator.
constexpr long double kPerCent = 100.0L;

long double Sum(long double a, long double b) { return a + b; }
long double Difference(long double a, long double b) { return a - b; }
long double Product(long double a, long double b) { return a * b; }
long double Quotient(long double a, long double b) { return a / b; }
long double PerCent(long double a, long double b) { return (a / kPerCent) * b; }

// Steps 1 and 2 of ApplyOperator, without the guard.
long double Operate(char op, bool& errorFlag, long double left, long double right) {
  using float_faults::Guarded;
  switch (op) {
    case '+':
      return Guarded(Sum, left, right);
    case '-':
      return Guarded(Difference, left, right);
    case '*':
      return Guarded(Product, left, right);
    case '/':
      if (right == 0) {  // +0 and -0 alike; 0 / 0 too
        errorFlag = true;
        ShowMessageBox(kDivideByZeroText, kDivideByZeroCaption, MB_SYSTEMMODAL | MB_ICONWARNING);
        return 0;
      }
      return Guarded(Quotient, left, right);
    case '%':
      return Guarded(PerCent, left, right);
    default:
      return 0;
  }
}

// e ^ (exponent * ln base) for base > 0, in extended precision. A result beyond the
// extended range fails with "Результат - ну, очень много"; one below it becomes a
// denormal or 0 silently.
long double PowerOfPositive(double base, double exponent) {
  try {
    return float_faults::Guarded(
        [](long double b, long double e) { return expl(e * float_faults::Ln(b)); },
        static_cast<long double>(base), static_cast<long double>(exponent));
  } catch (...) {
    throw EPowerException(kFarTooMuchText);
  }
}

// Whether a whole exponent is odd; every double of 2^53 or more is even.
bool IsOdd(double wholeExponent) { return std::fmod(wholeExponent, 2.0) != 0; }

}  // namespace

long double ApplyOperator(char op, bool& errorFlag, long double left, long double right) {
  // Step 3: whatever fails inside, the arithmetic or the message box, comes out as the
  // one failure of the calculator's own; the flag keeps what step 2 set.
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
