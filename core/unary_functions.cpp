// The one-argument text functions of the extra functions panel, Factorial and the text
// of the Pi button.

#include "core/unary_functions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/c_runtime.h"
#include "core/failures.h"
#include "core/float_faults.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/unary_constants.h"

bool AngleInDegrees = false;

namespace {

using namespace unary_constants;
using float_faults::Guarded;

using namespace core_messages;

// The argument of an angle function in radians: the parsed text, times the degree factor
// (rounded to extended) when angles are read in degrees. Nothing is caught.
long double AngleArgument(const std::string& text) {
  long double x = ParseNumber(text);
  if (AngleInDegrees) {
    x = Guarded([](long double a, long double factor) { return a * factor; }, x, kDegreeFactor);
  }
  return x;
}

// Tiny remainders at the zeros of the angle functions become a clean +0; a value equal
// to the threshold stays.
long double ZeroIfTiny(long double value) { return std::fabs(value) < kZeroThreshold ? 0.0L : value; }

long double NaturalLog(long double x) { return float_faults::Ln(x); }

// (ln x) * (1 / ln 10): the logarithm is multiplied by the reciprocal, not divided.
long double DecimalLog(long double x, long double base) {
  const long double reciprocal = static_cast<long double>(kOne) / float_faults::Ln(base);
  return float_faults::Ln(x) * reciprocal;
}

}  // namespace

std::string RootText(const std::string& text) {
  if (LacksDigits(text)) return "";
  // Only the first character is looked at, before any parsing: " -4" reaches the root.
  if (text[0] == '-') {
    Show(kNoComplex);
    return "";
  }
  const long double x = ParseNumber(text);
  return FormatNumber(Guarded(float_faults::Sqrt, x));
}

std::string SquareText(const std::string& text) {
  if (LacksDigits(text)) return "";
  // Whatever fails here, an unreadable text included, ends in the one failure.
  try {
    const long double x = ParseNumber(text);
    const long double y = Guarded([](long double a, long double b) { return a * b; }, x, x);
    return FormatNumber(y);
  } catch (...) {
    throw ERangeError(kResultTooBigText);
  }
}

std::string ReciprocalText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = ParseNumber(text);
  std::string result;
  try {
    const long double y =
        Guarded([](long double numerator, long double v) { return numerator / v; }, static_cast<long double>(kOne), x);
    result = FormatNumber(y);
  } catch (...) {
    Show(kDivideByZero);
    return "";
  }
  return result;
}

std::string FactorialText(const std::string& text) {
  // Every early return gives the input text back.
  if (LacksDigits(text)) return text;
  const long double x = ParseNumber(text);
  // The sign test is strict (0 and -0 pass), then the test for a whole number.
  if (x < kSignBound || x != std::trunc(x)) {
    Show(kNotNatural);
    return text;
  }
  // Whole x from 2^63 up fails the rounding itself (EInvalidOp); below that, a count
  // outside 32 bits fails the range check.
  const long long rounded = Guarded(float_faults::RoundToInt64, x);
  if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max()) {
    throw ERangeCheckError();
  }
  return FormatNumber(Factorial(static_cast<std::int32_t>(rounded)));
}

long double unary_internal::CountedFactorial(std::int32_t n, std::int32_t& factorsTaken) {
  factorsTaken = 0;
  long double product = 1;
  // A loop from the bottom up, each product rounded to extended; it stops at the first
  // failing factor, 1755 at the latest, whatever the count.
  // The flags are cleared once: nothing but these products touches them inside the
  // loop, so the first reported fault that turns up belongs to the factor just taken.
  // Each product passes the barriers between the flag tests (see float_faults.h).
  try {
    const float_faults::ExtendedPrecision precision;
    float_faults::ClearFlags();
    for (std::int64_t k = 1; k <= n; ++k) {
      ++factorsTaken;
      product = float_faults::Opaque(product) * static_cast<long double>(k);
      product = float_faults::Opaque(product);
      if (const unsigned faults = float_faults::PendingX87Faults()) float_faults::RaiseFaults(faults);
    }
  } catch (...) {
    throw ERangeError(kCrazyNumberText);
  }
  return product;
}

long double Factorial(std::int32_t n) {
  std::int32_t factorsTaken;
  return unary_internal::CountedFactorial(n, factorsTaken);
}

std::string LnText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = ParseNumber(text);
  if (x < kSignBound) {
    Show(kNegativeLog);
    return text;
  }
  return FormatNumber(Guarded(NaturalLog, x));  // 0 and -0: EZeroDivide
}

std::string LgText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = ParseNumber(text);
  if (x < kSignBound) {
    Show(kNegativeLog);
    return text;
  }
  return FormatNumber(Guarded(DecimalLog, x, kLgBase));  // 0 and -0: EZeroDivide
}

std::string SinText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = AngleArgument(text);
  const long double s = Guarded([](long double a) { return c_runtime::Sin(a); }, x);
  return FormatNumber(ZeroIfTiny(s));
}

std::string CosText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = AngleArgument(text);
  const long double c = Guarded([](long double a) { return c_runtime::Cos(a); }, x);
  return FormatNumber(ZeroIfTiny(c));
}

std::string TgText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = AngleArgument(text);
  const long double t = ZeroIfTiny(Guarded([](long double a) { return c_runtime::Tan(a); }, x));
  if (std::fabs(t) <= kTangentLimit) return FormatNumber(t);
  Show(kUndefined);
  return text;
}

std::string CtgText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = AngleArgument(text);
  // The guarded step: the tangent, then its reciprocal, the limits and the formatting.
  // A failure anywhere in it (1 / 0 for an argument of 0) shows the box once and keeps
  // the text.
  try {
    const long double y =
        ZeroIfTiny(Guarded([](long double numerator, long double a) { return numerator / c_runtime::Tan(a); },
                           static_cast<long double>(kOne), x));
    if (std::fabs(y) <= kCotangentLimit) return FormatNumber(y);
    Show(kUndefined);
    return text;
  } catch (...) {
    Show(kUndefined);
    return text;
  }
}

std::string PiEntryText() { return FormatNumber(kPi) + kPiMoreDigits; }
