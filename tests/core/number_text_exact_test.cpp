// FormatNumber and ParseNumber against exact integer arithmetic.
//
// A few thousand values and texts drawn from a fixed seed over the whole extended range
// are checked with naturals of unbounded width written here, so that the check leans
// neither on the C library's conversions, which the number texts use, nor on the tables
// in tests/core/data/:
// - FormatNumber: the 18 digits are the exactly rounded (ties to even) integer part of
//   the value scaled to 18 digits; the cut to 15 digits and the notation follow from them.
// - ParseNumber: the result is the extended value nearest the text's exact value (ties
//   to even), zero or a denormal below the range, and the text is refused exactly when
//   that value lies at or beyond the point halfway past the largest extended value.

#include <gtest/gtest.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/failures.h"
#include "core/number_text.h"
#include "tests/core/core_test_support.h"

namespace {

// ---- Naturals of unbounded width ----

// 32-bit limbs, the least significant first, no zero limb at the top.
class Natural {
 public:
  explicit Natural(std::uint64_t n = 0) {
    limbs_ = {static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(n >> 32)};
    Trim();
  }

  Natural& Multiply(std::uint64_t factor) {
    unsigned __int128 carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const unsigned __int128 t = static_cast<unsigned __int128>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    for (; carry != 0; carry >>= 32) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }

  Natural& Multiply(const Natural& factor) {
    std::vector<std::uint32_t> product(limbs_.size() + factor.limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < factor.limbs_.size(); ++j) {
        const std::uint64_t t = std::uint64_t{limbs_[i]} * factor.limbs_[j] + product[i + j] + carry;
        product[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      product[i + factor.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    limbs_ = std::move(product);
    Trim();
    return *this;
  }

  Natural& Add(std::uint32_t n) {
    std::uint64_t carry = n;
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == limbs_.size()) limbs_.push_back(0);
      carry += limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    return *this;
  }

  // *this - other; other must not be larger.
  Natural& Subtract(const Natural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t t = static_cast<std::int64_t>(limbs_[i]) - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = t < 0;
      limbs_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    Trim();
    return *this;
  }

  Natural& ShiftLeft(unsigned bits) {
    const unsigned whole = bits / 32;
    const unsigned part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = limb << part | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
    Trim();
    return *this;
  }

  Natural& ShiftRight(unsigned bits) {
    const unsigned whole = bits / 32;
    const unsigned part = bits % 32;
    if (whole >= limbs_.size()) return *this = Natural();
    limbs_.erase(limbs_.begin(), limbs_.begin() + whole);
    if (part != 0) {
      for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0;
        limbs_[i] = limbs_[i] >> part | high;
      }
    }
    Trim();
    return *this;
  }

  // Divides by `divisor` toward zero.
  Natural& Divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t t = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(t / divisor);
      remainder = t % divisor;
    }
    Trim();
    return *this;
  }

  // The value, which must fit in 64 bits.
  std::uint64_t Low64() const {
    return (limbs_.size() > 1 ? std::uint64_t{limbs_[1]} << 32 : 0) | (limbs_.empty() ? 0 : limbs_[0]);
  }

  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }
  friend bool operator==(const Natural& a, const Natural& b) { return a.limbs_ == b.limbs_; }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

constexpr std::uint32_t kBillion = 1000000000;

// 10^k, from a table of the powers 10^(9i) that grows as it is asked.
Natural PowerOfTen(unsigned k) {
  static std::vector<Natural> billions{Natural(1)};
  while (billions.size() <= k / 9) billions.push_back(Natural(billions.back()).Multiply(kBillion));
  Natural power = billions[k / 9];
  for (unsigned i = 0; i < k % 9; ++i) power.Multiply(10);
  return power;
}

// ---- Extended values as sign, exponent field and significand ----

struct Fields {
  bool negative;
  int exponent;  // the 15-bit field
  std::uint64_t significand;
};

Fields FieldsOf(long double value) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value, 10);
  Fields f{};
  std::memcpy(&f.significand, bytes, 8);
  const int signAndExponent = bytes[8] | bytes[9] << 8;
  f.negative = (signAndExponent & 0x8000) != 0;
  f.exponent = signAndExponent & 0x7FFF;
  return f;
}

long double ValueOf(const Fields& f) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &f.significand, 8);
  const int signAndExponent = f.exponent | (f.negative ? 0x8000 : 0);
  bytes[8] = static_cast<unsigned char>(signAndExponent);
  bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The power of two of a significand's last unit: value = significand * 2^UnitExponent.
// Denormals (field 0) share the unit of the smallest normal values.
int UnitExponent(int exponentField) { return (exponentField == 0 ? 1 : exponentField) - 16383 - 63; }

// ---- The exact 18 digits and the text that FormatNumber makes of them ----

// n * 10^(D - 18) with 10^17 <= n < 10^18: the value s * 2^e of a normal extended value
// scaled to 18 digits and rounded to an integer, ties to even; a rounding up to 10^18
// gives 10^17 and D one higher.
struct Scaled18 {
  std::uint64_t n;
  int d;
};

constexpr std::uint64_t kE17 = 100000000000000000ULL;
constexpr std::uint64_t kE18 = 1000000000000000000ULL;

Scaled18 Exact18Digits(std::uint64_t s, int e) {
  // A first guess of D from the logarithm; the exact quotient corrects it by one.
  int d = static_cast<int>(std::floor(std::log10(static_cast<long double>(s)) + e * std::log10(2.0L))) + 1;
  for (;;) {
    const int k = 18 - d;  // scaled = s * 2^e * 10^k = a / b
    Natural a = k >= 0 ? PowerOfTen(k).Multiply(s) : Natural(s);
    Natural b = k < 0 ? PowerOfTen(-k) : Natural(1);
    if (e >= 0) a.ShiftLeft(e);
    else b.ShiftLeft(-e);
    // q = floor(a / b): the power of two and the power of ten in turn.
    Natural q = a;
    if (e < 0) q.ShiftRight(-e);
    for (int left = k < 0 ? -k : 0; left > 0; left -= 9) {
      std::uint32_t divisor = 1;
      for (int i = 0; i < (left < 9 ? left : 9); ++i) divisor *= 10;
      q.Divide(divisor);
    }
    if (q >= Natural(kE18)) {
      ++d;
      continue;
    }
    if (q < Natural(kE17)) {
      --d;
      continue;
    }
    std::uint64_t n = q.Low64();
    Natural twiceRemainder = a;
    twiceRemainder.Subtract(Natural(b).Multiply(n)).ShiftLeft(1);
    const auto half = twiceRemainder <=> b;
    if (half > 0 || (half == 0 && n % 2 == 1)) ++n;
    if (n == kE18) return {kE17, d + 1};
    return {n, d};
  }
}

// FormatNumber's text from the 18 digits: the 16th digit rounds the 15 half up, trailing
// zeros go, then fixed notation for -3 <= D <= 15, else scientific, with the sign.
std::string TextOf(bool negative, Scaled18 scaled) {
  std::uint64_t m = scaled.n / 1000;
  int d = scaled.d;
  if (scaled.n / 100 % 10 >= 5 && ++m == kE18 / 1000) {
    m /= 10;
    ++d;
  }
  std::string digits = std::to_string(m);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = negative ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (d >= -3 && d <= 0) {
    text += "0," + std::string(-d, '0') + digits;
  } else if (d >= 1 && d <= 15) {
    text += count <= d ? digits + std::string(d - count, '0') : digits.substr(0, d) + "," + digits.substr(d);
  } else {
    text += digits.substr(0, 1) + (count > 1 ? "," + digits.substr(1) : "") + "E" + std::to_string(d - 1);
  }
  return text;
}

std::string Hex(const Fields& f) { return core_test::BitsOf(ValueOf(f)); }

TEST(FormatNumberExact, DigitsAreTheExactlyRoundedOnesCutTo15) {
  std::mt19937_64 random(20240601);
  auto draw = [&](std::uint64_t below) { return random() % below; };
  for (int i = 0; i < 3000; ++i) {
    Fields f{draw(2) == 1, 0, random() | std::uint64_t{1} << 63};
    switch (i % 3) {
      case 0:  // anywhere in the range
        f.exponent = 1 + static_cast<int>(draw(0x7FFE));
        break;
      case 1:  // the decimal exponents of both notations and their bounds
        f.exponent = 16383 - 70 + static_cast<int>(draw(140));
        break;
      default: {  // next to a half of the 15th digit: a 16th digit 4 and nines, which the
                  // 18-digit rounding may lift to a 5, or a 5 and zeros; now and then after
                  // 15 nines, next to the bounds of the fixed notation
        const bool nines = draw(4) == 0;
        const std::string digits = nines ? std::string(15, '9') : std::to_string(kE17 / 1000 + draw(9 * kE17 / 1000));
        const int exponent = nines ? static_cast<int>(draw(40)) - 40 : static_cast<int>(draw(9800)) - 4900;
        const long double near =
            ParseNumber(digits + (draw(2) == 0 ? "49999" : "50000") + "E" + std::to_string(exponent));
        f = {draw(2) == 1, FieldsOf(near).exponent, FieldsOf(near).significand};
        f.significand = f.significand + draw(5) - 2;  // a few units to either side
        break;
      }
    }
    if (f.exponent == 0 || f.significand >> 63 == 0) continue;  // denormals: "0", tested apart
    const std::string expected = TextOf(f.negative, Exact18Digits(f.significand, UnitExponent(f.exponent)));
    ASSERT_EQ(FormatNumber(ValueOf(f)), expected) << Hex(f);
  }
}

// ---- The exact value of a text and the extended value nearest it ----

// The exact value m * 10^p of a text, compared with numbers c * 2^j.
class ExactValue {
 public:
  ExactValue(std::uint64_t m, int p) : m_(m), p_(p), power_(PowerOfTen(p < 0 ? -p : p)) {}

  std::strong_ordering operator<=>(std::pair<Natural, int> cTimesTwoToJ) const {
    auto [right, j] = std::move(cTimesTwoToJ);
    Natural left(m_);
    if (p_ >= 0) left.Multiply(power_);
    else right.Multiply(power_);
    if (j >= 0) right.ShiftLeft(j);
    else left.ShiftLeft(-j);
    return left <=> right;
  }

 private:
  std::uint64_t m_;
  int p_;
  Natural power_;
};

// 4 * significand + offset, in quarters of the unit 2^UnitExponent(field): the bounds of
// the values that round to an extended value, given as (c, j) for c * 2^j.
std::pair<Natural, int> Quarters(std::uint64_t significand, int exponentField, int offset) {
  Natural c(significand);
  c.ShiftLeft(2);
  if (offset >= 0) c.Add(static_cast<std::uint32_t>(offset));
  else c.Subtract(Natural(-offset));
  return {c, UnitExponent(exponentField) - 2};
}

// A text of m * 10^p with the parts ParseNumber reads around the digits: blanks, a sign,
// leading zeros, the comma anywhere among the digits, 'E' or 'e' with its sign or '+',
// leading zeros of the exponent.
struct DrawnText {
  std::string text;
  bool negative;
  std::uint64_t m;
  int p;
};

DrawnText DrawText(std::mt19937_64& random, int band) {
  auto draw = [&](std::uint64_t below) { return static_cast<int>(random() % below); };
  const int length = 1 + draw(19);
  std::string digits(1, static_cast<char>('1' + draw(9)));
  for (int i = 1; i < length; ++i) digits += static_cast<char>('0' + draw(10));
  int p;
  switch (band) {
    case 0:  // anywhere, beyond both ends included
      p = draw(9900) - 4965;
      break;
    case 1:  // next to the largest value, 1,18973149535723E4932
      p = 4932 - (length - 1) + draw(4) - 2;
      break;
    default:  // among the denormals and the smallest normal values
      p = -4952 - (length - 1) + draw(25);
      break;
  }
  const int comma = draw(length + 2);  // length + 1: no comma at all
  const int fractionDigits = comma <= length ? length - comma : 0;
  const int exponent = p + fractionDigits;
  DrawnText drawn{std::string(draw(3), ' '), false, std::stoull(digits), p};
  switch (draw(3)) {
    case 0:
      drawn.text += '-';
      drawn.negative = true;
      break;
    case 1: drawn.text += '+'; break;
    default: break;
  }
  drawn.text += std::string(draw(3), '0');
  drawn.text += comma <= length ? digits.substr(0, comma) + "," + digits.substr(comma) : digits;
  if (exponent != 0 || draw(2) == 0) {
    drawn.text += draw(2) == 0 ? 'E' : 'e';
    if (exponent < 0) drawn.text += '-';
    else if (draw(2) == 0) drawn.text += '+';
    drawn.text += std::string(draw(3), '0') + std::to_string(exponent < 0 ? -exponent : exponent);
  }
  drawn.text += std::string(draw(3), ' ');
  return drawn;
}

TEST(ParseNumberExact, ReadsTheNearestValueAndRefusesExactlyPastTheLargest) {
  std::mt19937_64 random(20240602);
  constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
  constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  for (int i = 0; i < 3000; ++i) {
    const DrawnText drawn = DrawText(random, i % 3);
    SCOPED_TRACE("'" + drawn.text + "'");
    const ExactValue exact(drawn.m, drawn.p);
    // Halfway past the largest value the rounding goes up, to the infinity: refused.
    const bool overflows = exact >= Quarters(kAllOnes, 0x7FFE, 2);
    long double value;
    try {
      value = ParseNumber(drawn.text);
    } catch (const EConvertError&) {
      EXPECT_TRUE(overflows);
      continue;
    }
    ASSERT_FALSE(overflows) << "read as " << Hex(FieldsOf(value));
    const Fields f = FieldsOf(value);
    SCOPED_TRACE("read as " + Hex(f));
    EXPECT_EQ(f.negative, drawn.negative);
    EXPECT_EQ(f.exponent != 0, (f.significand & kIntegerBit) != 0);
    // Within half a unit on either side; a tie goes to the even significand. Just above a
    // power of two the unit below is half as large.
    const bool even = f.significand % 2 == 0;
    const auto upper = exact <=> Quarters(f.significand, f.exponent, 2);
    EXPECT_TRUE(upper < 0 || (upper == 0 && even));
    if (f.significand != 0) {
      const int below = f.significand == kIntegerBit && f.exponent > 1 ? -1 : -2;
      const auto lower = exact <=> Quarters(f.significand, f.exponent, below);
      EXPECT_TRUE(lower > 0 || (lower == 0 && even));
    }
  }
}

}  // namespace
