// Fault detection around the x87 arithmetic.
//
// Always compiled with the optimiser (see tests/core/CMakeLists.txt): the operands below
// are compile-time constants, which the optimiser would fold, or move across the flag
// tests, if the barriers let it. Runs twice under CTest: in the "C" locale and under
// ru_RU.UTF-8.

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <functional>
#include <limits>
#include <string>

#include "core/failures.h"
#include "core/float_faults.h"
#include "tests/core/core_test_support.h"

#if !defined(__OPTIMIZE__)
#error "float_faults_test must be built with the optimiser"
#endif

namespace {

using namespace core_test;
using namespace float_faults;

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kTinyDenormal = LDBL_MIN / 1024;  // 2^-16392

long double Product(long double a, long double b) { return a * b; }
long double Quotient(long double a, long double b) { return a / b; }
long double Sum(long double a, long double b) { return a + b; }

// "=" and the result's bits, or the failure.
std::string Outcome(const std::function<long double()>& compute) {
  try {
    return "=" + BitsOf(compute());
  } catch (const Exception& e) {
    return "!" + Describe(e);
  }
}

struct GuardedCase {
  const char* name;
  std::function<long double()> compute;
  std::string result;
};

// Every operand is a constant the optimiser sees.
// clang-format off
const GuardedCase kGuardedCases[] = {
    // The three reported faults.
    {"overflow of *", [] { return Guarded(Product, LDBL_MAX, 2.0L); }, kOverflowFailure},
    {"overflow of -*", [] { return Guarded(Product, -LDBL_MAX, 2.0L); }, kOverflowFailure},
    {"overflow of +", [] { return Guarded(Sum, LDBL_MAX, LDBL_MAX); }, kOverflowFailure},
    {"overflow of /", [] { return Guarded(Quotient, 1.0L, kTinyDenormal); }, kOverflowFailure},
    {"1 / 0", [] { return Guarded(Quotient, 1.0L, 0.0L); }, kZeroDivideFailure},
    {"-1 / -0", [] { return Guarded(Quotient, -1.0L, -0.0L); }, kZeroDivideFailure},
    {"0 / 0", [] { return Guarded(Quotient, 0.0L, 0.0L); }, kInvalidOpFailure},
    {"INF - INF", [] { return Guarded(Sum, kInfinity, -kInfinity); }, kInvalidOpFailure},
    {"0 * INF", [] { return Guarded(Product, 0.0L, kInfinity); }, kInvalidOpFailure},
    {"sqrt -1", [] { return Guarded(Sqrt, -1.0L); }, kInvalidOpFailure},
    {"ln 0", [] { return Guarded(Ln, 0.0L); }, kZeroDivideFailure},
    {"ln -0", [] { return Guarded(Ln, -0.0L); }, kZeroDivideFailure},
    {"ln -1", [] { return Guarded(Ln, -1.0L); }, kInvalidOpFailure},
    {"to int64: 2^63",
     [] { return static_cast<long double>(Guarded(RoundToInt64, 9223372036854775808.0L)); },
     kInvalidOpFailure},
    {"to int64: -2^63 - 1",
     [] { return static_cast<long double>(Guarded(RoundToInt64, -9223372036854775809.0L)); },
     kInvalidOpFailure},
    {"to double: LDBL_MAX",
     [] { return static_cast<long double>(Guarded([](long double v) { return double(v); }, LDBL_MAX)); },
     kOverflowFailure},
    // Several faults at once: the first in the x87's order of priority.
    {"overflow and invalid",
     [] { return Guarded([](long double a, long double b) { return a * a + Sqrt(b); }, LDBL_MAX, -1.0L); },
     kInvalidOpFailure},
    {"overflow and zero divide",
     [] { return Guarded([](long double a, long double b) { return a * a + 1 / b; }, LDBL_MAX, 0.0L); },
     kZeroDivideFailure},
    // Silent: underflow, denormal operands, loss of precision.
    {"underflow to a denormal", [] { return Guarded(Quotient, LDBL_MIN, 1024.0L); },
     "=00000020000000000000"},
    {"underflow to 0", [] { return Guarded(Product, kTinyDenormal, kTinyDenormal); },
     "=00000000000000000000"},
    {"denormal operand", [] { return Guarded(Product, kTinyDenormal, 1.0L); }, "=00000020000000000000"},
    {"inexact 1 / 3", [] { return Guarded(Quotient, 1.0L, 3.0L); }, "=3FFDAAAAAAAAAAAAAAAB"},
    {"sqrt of a denormal", [] { return Guarded(Sqrt, kTinyDenormal); }, "=1FFB8000000000000000"},
    {"ln 1", [] { return Guarded(Ln, 1.0L); }, "=00000000000000000000"},
    {"to int64: -2^63",
     [] { return static_cast<long double>(Guarded(RoundToInt64, -9223372036854775808.0L)); },
     "=C03E8000000000000000"},
    {"to double: underflow",
     [] { return static_cast<long double>(Guarded([](long double v) { return double(v); }, 1E-400L)); },
     "=00000000000000000000"},
};
// clang-format on

TEST(Guarded, ReportsTheThreeFaultsAndNothingElse) {
  for (const GuardedCase& c : kGuardedCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Outcome(c.compute), c.result);
  }
}

TEST(Guarded, FlagsPendingFromBeforeDoNotCount) {
  for (const GuardedCase& c : kGuardedCases) {
    SCOPED_TRACE(c.name);
    RaiseEveryFlag();
    EXPECT_EQ(Outcome(c.compute), c.result);
  }
}

// Detection never works by enabling traps: every mask stays set, in both units.
TEST(Guarded, LeavesEveryFaultMasked) {
  unsigned short controlBefore, controlAfter;
  unsigned mxcsrBefore, mxcsrAfter;
  asm volatile("fnstcw %0" : "=m"(controlBefore));
  asm volatile("stmxcsr %0" : "=m"(mxcsrBefore));
  for (const GuardedCase& c : kGuardedCases) Outcome(c.compute);
  asm volatile("fnstcw %0" : "=m"(controlAfter));
  asm volatile("stmxcsr %0" : "=m"(mxcsrAfter));
  EXPECT_EQ(controlAfter, controlBefore);
  EXPECT_EQ(controlAfter & 0x3F, 0x3F);
  EXPECT_EQ(mxcsrAfter & ~0x3Fu, mxcsrBefore & ~0x3Fu);
  EXPECT_EQ(mxcsrAfter & 0x1F80u, 0x1F80u);
}

// The flags as the C library reads them agree with ours, in both units.
TEST(FloatFlags, ClearAndReadCoverBothUnits) {
  RaiseEveryFlag();
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_ALL_EXCEPT);
  EXPECT_EQ(PendingFlags(), kAllFlags);
  ClearFlags();
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(PendingFlags(), 0u);

  // glibc raises these two on different units on x86-64; both must be seen.
  for (const int flag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
    SCOPED_TRACE(flag);
    ClearFlags();
    std::feraiseexcept(flag);
    EXPECT_EQ(PendingFaults(), static_cast<unsigned>(flag));
  }
  ClearFlags();
}

TEST(RaiseFaults, OneFailureInTheOrderOfPriority) {
  const struct {
    unsigned faults;
    std::string result;  // "" when nothing is raised
  } cases[] = {
      {0, ""},
      {float_faults::kDenormal | kUnderflow | kPrecision, ""},
      {kInvalid, kInvalidOpFailure},
      {kZeroDivide, kZeroDivideFailure},
      {kOverflow, kOverflowFailure},
      {kInvalid | kZeroDivide | kOverflow, kInvalidOpFailure},
      {kZeroDivide | kOverflow | kPrecision, kZeroDivideFailure},
      {kOverflow | kPrecision, kOverflowFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faults);
    std::string result;
    try {
      RaiseFaults(c.faults);
    } catch (const Exception& e) {
      result = "!" + Describe(e);
    }
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
