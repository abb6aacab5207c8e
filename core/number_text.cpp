// Writing and reading number texts: FormatNumber and ParseNumber.
//
// Both go through the C library's correctly rounded conversions, always with the "C"
// locale's '.' (core/c_runtime.h): the window library switches the process to the user's
// locale at start-up, and under ru_RU the C library would write and expect ',' itself.
// The calculator's own notation (decimal comma, 'E', the exponent rule) is handled here.

#include "core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/c_runtime.h"
#include "core/extended_fields.h"
#include "core/failures.h"
#include "core/float_faults.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kScaledDigits = 18;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends the decimal digits of a non-negative number.
char* WriteUnsigned(char* out, unsigned number) {
  char reversed[12];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (count > 0) *out++ = reversed[--count];
  return out;
}

// strtold on the "C" locale, leaving the floating-point state as it was: every flag of
// both units pending before the read survives (the denormal operand's too, which the C
// library's flag calls do not cover), flags the read raises (inexact, underflow,
// overflow) are dropped, and no fault traps during the read. errno is kept too.
long double ReadQuietly(const char* cText) {
  const int savedErrno = errno;
  long double value;
  if (c_runtime::TrapsEnabled()) {
    // A caller with traps enabled: every fault held for the read.
    const float_faults::QuietFloatingPoint quiet;
    value = c_runtime::ReadDecimal(cText);
  } else {
    const float_faults::UnitFlags pending = float_faults::HeldFlags();
    value = c_runtime::ReadDecimal(cText);
    const float_faults::UnitFlags now = float_faults::HeldFlags();
    if (!(now == pending)) {
      if (pending.x87 == 0 && pending.sse == 0) {
        float_faults::ClearFlags();  // the common case, and the cheaper step
      } else {
        float_faults::RestoreFlags(pending);
      }
    }
  }
  errno = savedErrno;
  return value;
}

}  // namespace

std::string FormatNumber(long double value) {
  // 1. Special values.
  const ExtendedFields fields = FieldsOf(value);
  if (fields.exponent == 0) return "0";
  const std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  if (fields.exponent == 0x7FFF) {
    if (fields.significand == kIntegerBit) return fields.negative ? "-INF" : "INF";
    return "NAN";
  }
  // An unnormal (integer bit clear, exponent not zero) is no valid value of the
  // format; the processor refuses it as an operand, so it is written like a NaN.
  if ((fields.significand & kIntegerBit) == 0) return "NAN";

  // 2. The 18 significant digits, correctly rounded: "d.ddddddddddddddddde±X".
  char scaled[40];
  c_runtime::WriteScientific18(scaled, sizeof scaled, fabsl(value));

  char digits[kScaledDigits];
  digits[0] = scaled[0];
  std::memcpy(digits + 1, scaled + 2, kScaledDigits - 1);
  const char* exponentText = scaled + 2 + (kScaledDigits - 1) + 1;  // after the 'e'
  const bool exponentNegative = *exponentText == '-';
  int exponent = 0;
  for (const char* p = exponentText + 1; IsDigit(*p); ++p) exponent = exponent * 10 + (*p - '0');
  // D: value = 0.d1d2d3... * 10^D.
  int decimalExponent = (exponentNegative ? -exponent : exponent) + 1;

  // The cut to 15 digits: the 16th digit rounds half up; a carry through nines leaves "1".
  int count = kSignificantDigits;
  if (digits[kSignificantDigits] >= '5') {
    int i = kSignificantDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';
      count = 1;
      ++decimalExponent;
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  // 3. to 6. Notation, sign, digits. The longest text is '-1,23456789012345E-4932'.
  char text[32];
  char* out = text;
  if (fields.negative) *out++ = '-';
  if (decimalExponent >= -3 && decimalExponent <= kSignificantDigits) {
    if (decimalExponent <= 0) {
      *out++ = '0';
      *out++ = ',';
      for (int i = 0; i < -decimalExponent; ++i) *out++ = '0';
      std::memcpy(out, digits, count);
      out += count;
    } else {
      for (int i = 0; i < decimalExponent; ++i) *out++ = i < count ? digits[i] : '0';
      if (count > decimalExponent) {
        *out++ = ',';
        std::memcpy(out, digits + decimalExponent, count - decimalExponent);
        out += count - decimalExponent;
      }
    }
  } else {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = ',';
      std::memcpy(out, digits + 1, count - 1);
      out += count - 1;
    }
    *out++ = 'E';
    const int shown = decimalExponent - 1;
    if (shown < 0) *out++ = '-';
    out = WriteUnsigned(out, static_cast<unsigned>(shown < 0 ? -shown : shown));
  }
  return std::string(text, out);
}

long double ParseNumber(const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();

  // 1. Leading blanks; 2. one sign.
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // 3. The mantissa: digits, optionally a comma and more digits; at least one of them.
  const char* const integerStart = p;
  while (p < end && IsDigit(*p)) ++p;
  const char* const integerEnd = p;
  const char* fractionStart = p;
  const char* fractionEnd = p;
  bool tookMantissa = integerEnd != integerStart;
  if (p < end && *p == ',') {
    ++p;
    fractionStart = p;
    while (p < end && IsDigit(*p)) ++p;
    fractionEnd = p;
    tookMantissa = true;
  }
  if (!tookMantissa) throw EConvertError::ForText(text);

  // 4. The exponent. Its digits are taken until its value reaches 500: beyond that
  // every value is out of range anyway, and a digit that follows is refused.
  bool exponentNegative = false;
  unsigned exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) {
      exponentNegative = *p == '-';
      ++p;
    }
    while (p < end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + unsigned(*p++ - '0');
  }
  // 5. Trailing blanks; then the text must end.
  while (p < end && *p == ' ') ++p;
  if (p != end) throw EConvertError::ForText(text);

  const std::size_t integerDigits = integerEnd - integerStart;
  const std::size_t fractionDigits = fractionEnd - fractionStart;
  if (integerDigits + fractionDigits == 0) return negative ? -0.0L : 0.0L;  // "," and "-,"

  // 6. The value, correctly rounded, from a plain C text "-ddd.ddde-ddd". A stack
  // buffer serves every text an edit field can hold; longer ones take the heap.
  const std::size_t length = 1 + integerDigits + 1 + fractionDigits + 2 + 4 + 1;
  char local[320];
  std::string heap;
  char* const cText = length <= sizeof local ? local : (heap.resize(length), heap.data());
  char* out = cText;
  if (negative) *out++ = '-';
  std::memcpy(out, integerStart, integerDigits);
  out += integerDigits;
  *out++ = '.';
  std::memcpy(out, fractionStart, fractionDigits);
  out += fractionDigits;
  if (exponent != 0) {  // "e0" would double the cost of a short read
    *out++ = 'e';
    if (exponentNegative) *out++ = '-';
    out = WriteUnsigned(out, exponent);
  }
  *out = '\0';

  const long double value = ReadQuietly(cText);

  // 7. Overflow refuses the text; underflow gives zero or a denormal. The value is
  // classified by its exponent field: a comparison would raise the denormal-operand flag
  // on a denormal after the read has put the flags back.
  if (FieldsOf(value).exponent == 0x7FFF) throw EConvertError::ForText(text);
  return value;
}
