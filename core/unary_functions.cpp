// The one-argument text functions of the extra functions panel, Factorial and the text
// of the Pi button.

#include "core/unary_functions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/failures.h"
#include "core/float_faults.h"
#include "core/message_sink.h"
#include "core/number_text.h"
#include "core/unary_constants.h"

bool AngleInDegrees = false;

namespace {

using namespace unary_constants;
using float_faults::Guarded;

// Windows-1251 texts.
// "Только без комплексов!!!"
const char kNoComplexText[] =
    "\xD2\xEE\xEB\xFC\xEA\xEE\x20\xE1\xE5\xE7\x20\xEA\xEE\xEC\xEF\xEB\xE5\xEA\xF1\xEE\xE2\x21\x21"
    "\x21";
// "Ошибка значения"
const char kValueErrorCaption[] = "\xCE\xF8\xE8\xE1\xEA\xE0\x20\xE7\xED\xE0\xF7\xE5\xED\xE8\xFF";
// "Результат = до фига"
const char kResultTooBigText[] =
    "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\x20\x3D\x20\xE4\xEE\x20\xF4\xE8\xE3\xE0";
// "Делить на 0 нельзя !!!"
const char kDivideByZeroText[] =
    "\xC4\xE5\xEB\xE8\xF2\xFC\x20\xED\xE0\x20\x30\x20\xED\xE5\xEB\xFC\xE7\xFF\x20\x21\x21\x21";
// "ОШИБКА!!!"
const char kDivideByZeroCaption[] = "\xCE\xD8\xC8\xC1\xCA\xC0\x21\x21\x21";
// "n - только положительное целое число"
const char kNotNaturalText[] =
    "\x6E\x20\x2D\x20\xF2\xEE\xEB\xFC\xEA\xEE\x20\xEF\xEE\xEB\xEE\xE6\xE8\xF2\xE5\xEB\xFC\xED\xEE"
    "\xE5\x20\xF6\xE5\xEB\xEE\xE5\x20\xF7\xE8\xF1\xEB\xEE";
// "ОШИБКА В ЗАДАНИИ"
const char kTaskErrorCaption[] = "\xCE\xD8\xC8\xC1\xCA\xC0\x20\xC2\x20\xC7\xC0\xC4\xC0\xCD\xC8\xC8";
// "Сумасшедшая цифра получается !"
const char kCrazyNumberText[] =
    "\xD1\xF3\xEC\xE0\xF1\xF8\xE5\xE4\xF8\xE0\xFF\x20\xF6\xE8\xF4\xF0\xE0\x20\xEF\xEE\xEB\xF3\xF7"
    "\xE0\xE5\xF2\xF1\xFF\x20\x21";
// "Логарифм отрицательного числа"
const char kNegativeLogText[] =
    "\xCB\xEE\xE3\xE0\xF0\xE8\xF4\xEC\x20\xEE\xF2\xF0\xE8\xF6\xE0\xF2\xE5\xEB\xFC\xED\xEE\xE3\xEE"
    "\x20\xF7\xE8\xF1\xEB\xE0";
// "Результат - неопределённое значение"
const char kUndefinedText[] =
    "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\x20\x2D\x20\xED\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xB8\xED"
    "\xED\xEE\xE5\x20\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5";
// "Недопустимый аргумент функции"
const char kBadArgumentCaption[] =
    "\xCD\xE5\xE4\xEE\xEF\xF3\xF1\xF2\xE8\xEC\xFB\xE9\x20\xE0\xF0\xE3\xF3\xEC\xE5\xED\xF2\x20\xF4"
    "\xF3\xED\xEA\xF6\xE8\xE8";

constexpr unsigned kTaskErrorFlags = MB_SYSTEMMODAL | MB_ICONWARNING;  // 0x1030

void ShowUndefinedResult() { ShowMessageBox(kUndefinedText, kBadArgumentCaption, kTaskErrorFlags); }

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
long double ZeroIfTiny(long double value) {
  return std::fabs(value) < kZeroThreshold ? 0.0L : value;
}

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
    ShowMessageBox(kNoComplexText, kValueErrorCaption, MB_ICONERROR);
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
    const long double y = Guarded(
        [](long double numerator, long double v) { return numerator / v; },
        static_cast<long double>(kOne), x);
    result = FormatNumber(y);
  } catch (...) {
    ShowMessageBox(kDivideByZeroText, kDivideByZeroCaption, kTaskErrorFlags);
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
    ShowMessageBox(kNotNaturalText, kTaskErrorCaption, kTaskErrorFlags);
    return text;
  }
  // Whole x from 2^63 up fails the rounding itself (EInvalidOp); below that, a count
  // outside 32 bits fails the range check.
  const long long rounded = Guarded(float_faults::RoundToInt64, x);
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max()) {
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
    ShowMessageBox(kNegativeLogText, kTaskErrorCaption, kTaskErrorFlags);
    return text;
  }
  return FormatNumber(Guarded(NaturalLog, x));  // 0 and -0: EZeroDivide
}

std::string LgText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = ParseNumber(text);
  if (x < kSignBound) {
    ShowMessageBox(kNegativeLogText, kTaskErrorCaption, kTaskErrorFlags);
    return text;
  }
  return FormatNumber(Guarded(DecimalLog, x, kLgBase));  // 0 and -0: EZeroDivide
}

std::string SinText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = AngleArgument(text);
  const long double s = Guarded([](long double a) { return sinl(a); }, x);
  return FormatNumber(ZeroIfTiny(s));
}

std::string CosText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = AngleArgument(text);
  const long double c = Guarded([](long double a) { return cosl(a); }, x);
  return FormatNumber(ZeroIfTiny(c));
}

std::string TgText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = AngleArgument(text);
  const long double t = ZeroIfTiny(Guarded([](long double a) { return tanl(a); }, x));
  if (std::fabs(t) <= kTangentLimit) return FormatNumber(t);
  ShowUndefinedResult();
  return text;
}

std::string CtgText(const std::string& text) {
  if (LacksDigits(text)) return "";
  const long double x = AngleArgument(text);
  // The guarded step: the tangent, then its reciprocal, the limits and the formatting.
  // A failure anywhere in it (1 / 0 for an argument of 0) shows the box once and keeps
  // the text.
  try {
    const long double y = ZeroIfTiny(Guarded(
        [](long double numerator, long double a) { return numerator / tanl(a); },
        static_cast<long double>(kOne), x));
    if (std::fabs(y) <= kCotangentLimit) return FormatNumber(y);
    ShowUndefinedResult();
    return text;
  } catch (...) {
    ShowUndefinedResult();
    return text;
  }
}

std::string PiEntryText() { return FormatNumber(kPi) + kPiMoreDigits; }
