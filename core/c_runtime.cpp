#include "core/c_runtime.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if !defined(_WIN32)
#include <locale.h>
#include <stdlib.h>
#endif

#include "core/extended_fields.h"
#include "core/float_faults.h"
#include "core/two_over_pi.h"

namespace c_runtime {

#if !defined(_WIN32)

namespace {

// The "C" locale, made once; never freed (it lives as long as the process).
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

long double ReadDecimal(const char* cText) { return strtold_l(cText, nullptr, CLocale()); }

void WriteScientific18(char* out, std::size_t size, long double magnitude) {
  const locale_t previous = uselocale(CLocale());
  std::snprintf(out, size, "%.17Le", magnitude);
  uselocale(previous);
}

bool TrapsEnabled() { return fegetexcept() != 0; }

long double Exp(long double x) { return expl(x); }

#else  // mingw-w64

// mingw-w64's own strtold and snprintf (gdtoa: correctly rounded for the 80-bit format)
// take the radix character from the process locale, and msvcrt has no locale objects
// for long double. The texts handed to them therefore hold no radix character at all,
// and the radix character they write is read by its place, whatever it is.
//
// gdtoa also does double arithmetic in SSE, and mingw's feholdexcept masks the x87 unit
// alone: both conversions run with every fault masked in both units, and leave the
// floating-point state (flags included) as they found it.

using float_faults::QuietFloatingPoint;

long double ReadDecimal(const char* cText) {
  // "-ddd.fff e-N" is read as "-dddfff e-(N + 3)": the same decimal value.
  std::string plain;
  const char* p = cText;
  if (*p == '-') plain += *p++;
  while (*p >= '0' && *p <= '9') plain += *p++;
  long fractionDigits = 0;
  if (*p == '.') {
    ++p;
    for (; *p >= '0' && *p <= '9'; ++p, ++fractionDigits) plain += *p;
  }
  long exponent = 0;
  if (*p == 'e') {
    ++p;
    const bool negative = *p == '-';
    if (negative) ++p;
    for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  if (plain.empty() || plain == "-") plain += '0';
  plain += 'e';
  plain += std::to_string(exponent - fractionDigits);
  long double value;
  {
    QuietFloatingPoint quiet;
    value = __mingw_strtold(plain.c_str(), nullptr);
  }
  return value;
}

void WriteScientific18(char* out, std::size_t size, long double magnitude) {
  char raw[64];
  {
    QuietFloatingPoint quiet;
    __mingw_snprintf(raw, sizeof raw, "%.17Le", magnitude);
  }
  // The first digit, the locale's radix (one character or more, never a digit), the rest.
  std::string text(1, raw[0]);
  const char* p = raw + 1;
  while (*p != '\0' && !(*p >= '0' && *p <= '9')) ++p;
  text += '.';
  text += p;
  std::snprintf(out, size, "%s", text.c_str());
}

bool TrapsEnabled() {
  unsigned short control;
  unsigned mxcsr;
  asm volatile("fnstcw %0" : "=m"(control));
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  // A clear mask bit enables the trap of its fault.
  return ((~control & 0x3F) | (~(mxcsr >> 7) & 0x3F)) != 0;
}

long double Exp(long double x) { return portable::Exp(x); }

#endif

long double Sin(long double x) { return portable::Sin(x); }
long double Cos(long double x) { return portable::Cos(x); }
long double Tan(long double x) { return portable::Tan(x); }

namespace portable {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// significand * 2^power, the significand normalised (top bit set), for a result in the
// normal range.
long double Compose(u64 significand, int power) {
  const unsigned signAndExponent = static_cast<unsigned>(power + 63 + 16383);
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
  bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// 64 bits of 2/pi from bit `first` on (bits counted from 1 after the binary point).
u64 TwoOverPiBits(int first) {
  using c_runtime_tables::kTwoOverPi;
  const int offset = first - 1;
  const int word = offset / 64;
  const int shift = offset % 64;
  const u64 high = kTwoOverPi[word] << shift;
  return shift == 0 ? high : high | (kTwoOverPi[word + 1] >> (64 - shift));
}

constexpr int kWindowWords = 4;                  // 256 bits of 2/pi per reduction
constexpr int kProductWords = kWindowWords + 1;  // times the 64-bit significand

// Bit `index` (0 = least significant) of a little-endian multiword number.
bool BitOf(const u64* number, int index) { return (number[index / 64] >> (index % 64)) & 1; }

// 64 bits of a little-endian multiword number from bit `top` downwards (bits below 0
// read as zeros).
u64 BitsDownFrom(const u64* number, int words, int top) {
  const int low = top - 63;
  if (low < 0) {  // bits top .. 0 of the first word, moved up
    if (top < 0) return 0;
    const u64 bits = top == 63 ? number[0] : number[0] & ((u64{1} << (top + 1)) - 1);
    return bits << -low;
  }
  const int word = low / 64;
  const int shift = low % 64;
  if (word >= words) return 0;
  u64 result = number[word] >> shift;
  if (shift != 0 && word + 1 < words) result |= number[word + 1] << (64 - shift);
  return result;
}

int TopBit(const u64* number, int words) {
  for (int w = words - 1; w >= 0; --w) {
    if (number[w] != 0) return 64 * w + 63 - __builtin_clzll(number[w]);
  }
  return -1;
}

// hi + lo = f * pi/2 for f = (high * 2^64 + low) * 2^power, high normalised.
void TimesHalfPi(u64 high, u64 low, int power, long double& hi, long double& lo) {
  using c_runtime_tables::kHalfPi;
  // (high, low) * (kHalfPi[0], kHalfPi[1]): 256 bits, little-endian.
  u64 product[4] = {};
  const u64 a[2] = {low, high};
  const u64 b[2] = {kHalfPi[1], kHalfPi[0]};
  for (int i = 0; i < 2; ++i) {
    u64 carry = 0;
    for (int j = 0; j < 2; ++j) {
      const u128 t = static_cast<u128>(a[i]) * b[j] + product[i + j] + carry;
      product[i + j] = static_cast<u64>(t);
      carry = static_cast<u64>(t >> 64);
    }
    product[i + 2] = carry;
  }
  const int top = TopBit(product, 4);
  const u64 resultHigh = BitsDownFrom(product, 4, top);
  const u64 resultLow = BitsDownFrom(product, 4, top - 64);
  // The product's value is product * 2^(power - 127); its top bit stands for
  // 2^(top + power - 127).
  const int highPower = top + power - 127 - 63;
  hi = Compose(resultHigh, highPower);
  lo = resultLow == 0 ? 0.0L : [&] {
    const int shift = __builtin_clzll(resultLow);
    return Compose(resultLow << shift, highPower - 64 - shift);
  }();
}

// ---- Arithmetic on unevaluated sums hi + lo, each part an extended value ----
// Exact under rounding to nearest at the x87's 64 bits: TwoSum and TwoProduct give the
// rounded result and its rounding error (Knuth; Dekker, with the split at 32 bits of the
// 64-bit significand). A sum is kept normalised, |lo| at most half a unit of hi's last
// place, so that hi is the sum rounded once; it carries about 128 bits.

struct Wide {
  long double hi;
  long double lo;
};

constexpr Wide TwoSum(long double a, long double b) {
  const long double sum = a + b;
  const long double bPart = sum - a;
  return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// TwoSum for |a| >= |b|.
constexpr Wide QuickTwoSum(long double a, long double b) {
  const long double sum = a + b;
  return {sum, b - (sum - a)};
}

constexpr void Split(long double a, long double& high, long double& low) {
  const long double c = a * 4294967297.0L;  // 2^32 + 1
  high = c - (c - a);
  low = a - high;
}

constexpr Wide TwoProduct(long double a, long double b) {
  const long double product = a * b;
  long double aHigh = 0, aLow = 0, bHigh = 0, bLow = 0;
  Split(a, aHigh, aLow);
  Split(b, bHigh, bLow);
  return {product, ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow};
}

constexpr Wide Add(Wide a, Wide b) {
  Wide sum = TwoSum(a.hi, b.hi);
  const Wide low = TwoSum(a.lo, b.lo);
  sum = QuickTwoSum(sum.hi, sum.lo + low.hi);
  return QuickTwoSum(sum.hi, sum.lo + low.lo);
}

constexpr Wide Multiply(Wide a, Wide b) {
  const Wide product = TwoProduct(a.hi, b.hi);
  return QuickTwoSum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a / b: the rounded quotient of the leading parts and one correction from the exact
// remainder.
constexpr Wide Divide(Wide a, Wide b) {
  const long double quotient = a.hi / b.hi;
  const Wide back = TwoProduct(quotient, b.hi);
  const long double remainder = ((a.hi - back.hi) - back.lo + a.lo) - quotient * b.lo;
  return QuickTwoSum(quotient, remainder / b.hi);
}

// The Taylor coefficients (-1)^k / n! for n = 0 .. kLastTerm, k = n / 2, as sums, worked
// out by the compiler in the same extended arithmetic (n! / (n - 1)! one division at a
// time, each good to about 2^-127).
constexpr int kLastTerm = 33;
struct Coefficients {
  Wide of[kLastTerm + 1];
};
constexpr Coefficients MakeCoefficients() {
  Coefficients c{};
  Wide inverse{1.0L, 0.0L};
  c.of[0] = inverse;
  for (int n = 1; n <= kLastTerm; ++n) {
    inverse = Divide(inverse, Wide{static_cast<long double>(n), 0.0L});
    const bool negative = (n / 2) % 2 == 1;
    c.of[n] = negative ? Wide{-inverse.hi, -inverse.lo} : inverse;
  }
  return c;
}
constexpr Coefficients kTaylor = MakeCoefficients();

// sin r and cos r for r = hi + lo, |r| up to about pi/4, as sums of about 128 bits. The
// series stop where the next term falls below 2^-128 of the result (at pi/4 the terms of
// r^33 and r^32). Their tails from r^15 and r^14 on, below 2^-41 of the result, are summed
// in plain extended arithmetic, the leading terms in sums: the error stays near 2^-42 of
// a unit, so that the one rounding at the end is the correct rounding of the exact value
// but where that lies about as close to the midpoint of two neighbours.
constexpr int kFirstPlainTerm = 14;

Wide SinKernel(Wide r) {
  // r + r z (-1/3! + z/5! - ...), z = r^2.
  const Wide z = Multiply(r, r);
  long double tail = kTaylor.of[kLastTerm].hi;
  int n = kLastTerm - 2;
  for (; n > kFirstPlainTerm; n -= 2) tail = kTaylor.of[n].hi + z.hi * tail;
  Wide p{tail, 0.0L};
  for (; n >= 3; n -= 2) p = Add(kTaylor.of[n], Multiply(z, p));
  return Add(r, Multiply(Multiply(r, z), p));
}

Wide CosKernel(Wide r) {
  // 1 + z (-1/2! + z/4! - ...), z = r^2.
  const Wide z = Multiply(r, r);
  long double tail = kTaylor.of[kLastTerm - 1].hi;
  int n = kLastTerm - 3;
  for (; n >= kFirstPlainTerm; n -= 2) tail = kTaylor.of[n].hi + z.hi * tail;
  Wide q{tail, 0.0L};
  for (; n >= 2; n -= 2) q = Add(kTaylor.of[n], Multiply(z, q));
  return Add(Wide{1.0L, 0.0L}, Multiply(z, q));
}

// Below 2^-33 (and unreduced) sin x and tan x round to x itself, within far less than
// half a unit; answered first so that -0 keeps its sign.
bool RoundsToItself(const ExtendedFields& fields) { return fields.exponent < 0x3FFF - 33; }

}  // namespace

int ReduceByHalfPi(long double x, long double& hi, long double& lo) {
  const ExtendedFields fields = FieldsOf(x);
  // |x| < pi/4 (0x3FFE C90FDAA22168C235): nothing to reduce.
  if (fields.exponent < 0x3FFE || (fields.exponent == 0x3FFE && fields.significand < 0xC90FDAA22168C235ULL)) {
    hi = x;
    lo = 0;
    return 0;
  }
  // |x| = m * 2^q; x * 2/pi mod 4 from the bits of 2/pi that reach below 2^2.
  const u64 m = fields.significand;
  const int q = fields.exponent - 16383 - 63;
  const int first = q >= 2 ? q - 1 : 1;
  u64 window[kWindowWords];  // little-endian
  for (int w = 0; w < kWindowWords; ++w) window[kWindowWords - 1 - w] = TwoOverPiBits(first + 64 * w);
  u64 product[kProductWords] = {};
  u64 carry = 0;
  for (int w = 0; w < kWindowWords; ++w) {
    const u128 t = static_cast<u128>(m) * window[w] + carry;
    product[w] = static_cast<u64>(t);
    carry = static_cast<u64>(t >> 64);
  }
  product[kWindowWords] = carry;
  // product * 2^-fractionBits = |x| * 2/pi less a multiple of 4 (and less what lies
  // beyond the window, below 2^-190 of a quadrant).
  const int fractionBits = first + 64 * kWindowWords - 1 - q;
  int quadrant = 0;
  if (fractionBits < 64 * kProductWords) quadrant |= BitOf(product, fractionBits);
  if (fractionBits + 1 < 64 * kProductWords) quadrant |= BitOf(product, fractionBits + 1) << 1;
  // The fraction alone, and the nearer multiple: a fraction of one half or more counts
  // towards the next quadrant and is taken negative.
  u64 fraction[kProductWords];
  for (int w = 0; w < kProductWords; ++w) {
    const int low = 64 * w;
    if (low + 64 <= fractionBits) {
      fraction[w] = product[w];
    } else if (low >= fractionBits) {
      fraction[w] = 0;
    } else {
      fraction[w] = product[w] & ((u64{1} << (fractionBits - low)) - 1);
    }
  }
  bool negative = false;
  if (BitOf(fraction, fractionBits - 1)) {
    // 2^fractionBits - fraction, in place.
    u64 borrow = 0;
    for (int w = 0; w < kProductWords; ++w) {
      const u64 value = fraction[w];
      fraction[w] = 0 - value - borrow;
      borrow = (value != 0 || borrow != 0) ? 1 : 0;
    }
    for (int w = 0; w < kProductWords; ++w) {
      const int low = 64 * w;
      if (low >= fractionBits) {
        fraction[w] = 0;
      } else if (low + 64 > fractionBits) {
        fraction[w] &= (u64{1} << (fractionBits - low)) - 1;
      }
    }
    negative = true;
    quadrant = (quadrant + 1) & 3;
  }
  const int top = TopBit(fraction, kProductWords);
  if (top < 0) {  // no finite x is a multiple of pi/2 but 0, which never gets here
    hi = lo = 0;
  } else {
    const u64 high = BitsDownFrom(fraction, kProductWords, top);
    const u64 low = BitsDownFrom(fraction, kProductWords, top - 64);
    TimesHalfPi(high, low, top - 127 - fractionBits, hi, lo);
  }
  if (negative != fields.negative) {
    hi = -hi;
    lo = -lo;
  }
  // x negative: the reduction of |x| mirrored, quadrant -n.
  if (fields.negative) quadrant = (4 - quadrant) & 3;
  return quadrant;
}

long double Sin(long double x) {
  const ExtendedFields fields = FieldsOf(x);
  if (fields.exponent == 0x7FFF) return x - x;  // INF: invalid; NaN stays NaN
  if (RoundsToItself(fields)) return x;
  Wide r;
  const int quadrant = ReduceByHalfPi(x, r.hi, r.lo);
  const Wide w = (quadrant & 1) ? CosKernel(r) : SinKernel(r);
  const long double value = w.hi + w.lo;
  return quadrant >= 2 ? -value : value;
}

long double Cos(long double x) {
  const ExtendedFields fields = FieldsOf(x);
  if (fields.exponent == 0x7FFF) return x - x;
  Wide r;
  const int quadrant = ReduceByHalfPi(x, r.hi, r.lo);
  const Wide w = (quadrant & 1) ? SinKernel(r) : CosKernel(r);
  const long double value = w.hi + w.lo;
  return (quadrant == 1 || quadrant == 2) ? -value : value;
}

long double Tan(long double x) {
  const ExtendedFields fields = FieldsOf(x);
  if (fields.exponent == 0x7FFF) return x - x;
  if (RoundsToItself(fields)) return x;
  Wide r;
  const int quadrant = ReduceByHalfPi(x, r.hi, r.lo);
  const Wide sine = SinKernel(r);
  const Wide cosine = CosKernel(r);
  // sin / cos; in the odd quadrants -cos / sin (the reduced argument is never 0 there).
  const Wide w = (quadrant & 1) ? Divide(cosine, sine) : Divide(sine, cosine);
  const long double value = w.hi + w.lo;
  return (quadrant & 1) ? -value : value;
}

long double Exp(long double x) {
  const ExtendedFields fields = FieldsOf(x);
  if (fields.exponent == 0x7FFF) {
    if (fields.significand == u64{1} << 63) return fields.negative ? 0.0L : x;  // -INF, +INF
    return x + x;                                                               // NaN
  }
  // |x| >= 2^15: far beyond the range either way; the saturated argument still
  // overflows or underflows, with its flag.
  if (fields.exponent > 0x400D) x = fields.negative ? -32768.0L : 32768.0L;
  // |x| < 2^-67: e^x rounds to 1 + x.
  else if (fields.exponent < 0x3FBC) return 1.0L + x;

  // log2(e) in two parts: c0 with 16 significant bits (so that c0 * whole x is exact),
  // c1 the rest.
  static const long double kLog2eHigh = Compose(0xB8AA000000000000ULL, -63);
  static const long double kLog2eLow = Compose(0xECA5705FC2EEFA20ULL, 0x3FED - 16383 - 63);
  long double result;
  unsigned short control, nearest;
  asm("fldt %[x]\n\t"           // x
      "fldl2e\n\t"              // log2e  x
      "fmul %%st(1), %%st\n\t"  // t = x log2e  x
      "fnstcw %[control]\n\t"   // rounding to nearest for the two roundings
      "movzwl %[control], %%eax\n\t"
      "andl $0xf3ff, %%eax\n\t"
      "movw %%ax, %[nearest]\n\t"
      "fldcw %[nearest]\n\t"
      "frndint\n\t"      // i  x
      "fld %%st(1)\n\t"  // x  i  x
      "frndint\n\t"      // xi  i  x
      "fldcw %[control]\n\t"
      "fld %%st(1)\n\t"          // i  xi  i  x
      "fldt %[c0]\n\t"           // c0  i  xi  i  x
      "fld %%st(2)\n\t"          // xi  c0  i  xi  i  x
      "fmul %%st(1), %%st\n\t"   // c0 xi  c0  i  xi  i  x
      "fsubp %%st, %%st(2)\n\t"  // c0  f = c0 xi - i  xi  i  x
      "fld %%st(4)\n\t"          // x  c0  f  xi  i  x
      "fsub %%st(3), %%st\n\t"   // xf = x - xi  c0  f  xi  i  x
      "fmulp %%st, %%st(1)\n\t"  // c0 xf  f  xi  i  x
      "faddp %%st, %%st(1)\n\t"  // f += c0 xf  xi  i  x
      "fldt %[c1]\n\t"           // c1  f  xi  i  x
      "fmul %%st(4), %%st\n\t"   // c1 x  f  xi  i  x
      "faddp %%st, %%st(1)\n\t"  // f += c1 x  xi  i  x
      "f2xm1\n\t"                // 2^f - 1  xi  i  x
      "fld1\n\t"
      "faddp\n\t"         // 2^f  xi  i  x
      "fstp %%st(1)\n\t"  // 2^f  i  x
      "fscale\n\t"        // 2^f 2^i  i  x
      "fstp %%st(1)\n\t"  // e^x  x
      "fstp %%st(1)\n\t"  // e^x
      "fstpt %[result]"
      : [result] "=m"(result), [control] "=m"(control), [nearest] "=m"(nearest)
      : [x] "m"(x), [c0] "m"(kLog2eHigh), [c1] "m"(kLog2eLow)
      : "eax", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  // A result below the normal range raises the underflow flag, as glibc's does.
  if (std::fabs(result) < LDBL_MIN) {
    volatile long double square = result * result;
    (void)square;
  }
  return result;
}

}  // namespace portable

}  // namespace c_runtime
