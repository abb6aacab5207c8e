// The two-operand arithmetic: ApplyOperator, RaisePower and RoundToDouble.
//
// Runs twice under CTest: in the "C" locale and under ru_RU.UTF-8 (comma_locale_main.cpp
// switches the C library to the environment's locale, as the window library does).
//
// tests/core/data/ops.tsv was worked out by an exact reference: ApplyOperator's operands
// and results as 80-bit patterns, strict to the bit; RaisePower's operands as doubles and
// its result as the text FormatNumber writes. A "loose" case is several consecutive rows
// with the same inputs, one per acceptable outcome.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "core/failures.h"
#include "core/number_text.h"
#include "core/operations.h"
#include "tests/core/core_test_support.h"

namespace {

using namespace core_test;

// An outcome written as the tables write it: "=<bits or text>" or "!Kind: message".
std::string Value(long double value) { return "=" + BitsOf(value); }

struct Conditions {
  bool sinkThrows = false;
  bool dirtyFlags = false;
};

Conditions ConditionsOf(const std::string& cell) {
  return {SetupHas(cell, "sink-throws"), SetupHas(cell, "dirty-flags")};
}

struct ApplyOutcome {
  std::string result;
  bool flag;
  std::vector<Box> boxes;
  bool operator==(const ApplyOutcome&) const = default;
};

void PrintTo(const ApplyOutcome& o, std::ostream* os) {
  *os << o.result << " flag=" << o.flag << " boxes=" << ::testing::PrintToString(o.boxes);
}

ApplyOutcome RunApply(char op, bool flagIn, long double left, long double right, Conditions setup) {
  RecordingSink sink;
  sink.throwAfterShow = setup.sinkThrows;
  bool flag = flagIn;
  if (setup.dirtyFlags) RaiseEveryFlag();
  std::string result;
  try {
    result = Value(ApplyOperator(op, flag, left, right));
  } catch (const Exception& e) {
    result = "!" + Describe(e);
  }
  return {result, flag, sink.boxes};
}

std::string RunPower(double base, double exponent, Conditions setup) {
  if (setup.dirtyFlags) RaiseEveryFlag();
  try {
    return "=" + FormatNumber(RaisePower(base, exponent));
  } catch (const Exception& e) {
    return "!" + Describe(e);
  }
}

// Groups consecutive rows whose first `keyCells` cells agree: one case, several
// acceptable outcomes.
std::vector<std::vector<TsvRow>> CasesOf(const std::vector<TsvRow>& rows, std::size_t keyCells) {
  std::vector<std::vector<TsvRow>> cases;
  for (const TsvRow& row : rows) {
    const bool same = !cases.empty() &&
                      std::equal(row.cells.begin(), row.cells.begin() + keyCells, cases.back().front().cells.begin());
    if (same) {
      cases.back().push_back(row);
    } else {
      cases.push_back({row});
    }
  }
  return cases;
}

// ---- The reference table ----

// Columns: function, op, left, right, setup, loose, result, flag, boxes, group, note.
TEST(OperationsTable, EveryRowOfTheReference) {
  const std::vector<TsvRow> rows = ReadTsv("ops.tsv");
  ASSERT_GT(rows.size(), 40u);
  for (const std::vector<TsvRow>& alternatives : CasesOf(rows, 5)) {
    const std::vector<std::string>& c = alternatives.front().cells;
    ASSERT_GE(c.size(), 10u) << "line " << alternatives.front().line;
    SCOPED_TRACE("ops.tsv line " + std::to_string(alternatives.front().line) + ": " + (c.size() > 10 ? c[10] : c[9]));
    const Conditions setup = ConditionsOf(c[4]);
    if (c[0] == "ApplyOperator") {
      const ApplyOutcome got =
          RunApply(c[1][0], SetupHas(c[4], "flag=1"), ExtendedFromBits(c[2]), ExtendedFromBits(c[3]), setup);
      std::vector<ApplyOutcome> accepted;
      for (const TsvRow& row : alternatives) {
        accepted.push_back({row.cells[6], row.cells[7] == "1", ParseBoxes(row.cells[8])});
      }
      EXPECT_THAT(accepted, ::testing::Contains(got));
    } else {
      ASSERT_EQ(c[0], "RaisePower");
      const std::string got = RunPower(DoubleFromBits(c[2]), DoubleFromBits(c[3]), setup);
      std::vector<std::string> accepted;
      for (const TsvRow& row : alternatives) accepted.push_back(row.cells[6]);
      EXPECT_THAT(accepted, ::testing::Contains(got));
    }
  }
}

// ---- ApplyOperator ----

TEST(ApplyOperatorTest, Cases) {
  const long double kDenormal = ExtendedFromBits("00000000000000000001");
  const long double kTwiceDenormal = ExtendedFromBits("00000000000000000002");
  const struct {
    char op;
    bool flagIn;
    long double left, right;
    Conditions setup;
    std::string result;
    bool flagOut;
    std::vector<Box> boxes;
  } cases[] = {
      // The five operators.
      {'+', false, 10, 4, {}, Value(14), false, {}},
      {'-', false, 10, 4, {}, Value(6), false, {}},
      {'*', false, 10, 4, {}, Value(40), false, {}},
      {'/', false, 10, 4, {}, Value(2.5L), false, {}},
      {'%', false, 50, 200, {}, Value(100), false, {}},  // 50 per cent of 200
      {'%', false, 200, 50, {}, Value(100), false, {}},
      // Division by zero: the right operand decides, its sign does not.
      {'/', false, 5, 0.0L, {}, Value(0), true, {kDivideByZeroBox}},
      {'/', false, 5, -0.0L, {}, Value(0), true, {kDivideByZeroBox}},
      {'/', false, 0, 0, {}, Value(0), true, {kDivideByZeroBox}},
      {'/', false, 0, 5, {}, Value(0), false, {}},
      // The flag is never set back to false.
      {'/', true, 10, 4, {}, Value(2.5L), true, {}},
      {'+', true, 10, 4, {}, Value(14), true, {}},
      {'/', true, 5, 0, {}, Value(0), true, {kDivideByZeroBox}},
      // No operator: 0, nothing shown, the flag as it was.
      {'^', false, 10, 4, {}, Value(0), false, {}},
      {'^', true, 10, 4, {}, Value(0), true, {}},
      {'x', false, 10, 4, {}, Value(0), false, {}},
      {'\0', false, 10, 4, {}, Value(0), false, {}},
      // Overflow of each operator, either sign.
      {'*', false, 1E4000L, 1E4000L, {}, kTooBig, false, {}},
      {'*', false, -1E4000L, 1E4000L, {}, kTooBig, false, {}},
      {'+', false, LDBL_MAX, LDBL_MAX, {}, kTooBig, false, {}},
      {'-', false, -LDBL_MAX, LDBL_MAX, {}, kTooBig, false, {}},
      {'/', false, 1E4000L, 1E-4000L, {}, kTooBig, false, {}},
      {'%', false, LDBL_MAX, LDBL_MAX, {}, kTooBig, false, {}},
      {'/', true, LDBL_MAX, 0.5L, {}, kTooBig, true, {}},
      // Underflow and denormals are silent.
      {'*', false, 1E-3000L, 1E-3000L, {}, Value(0), false, {}},
      {'/', false, 1E-4000L, 1E4000L, {}, Value(0), false, {}},
      {'+', false, kDenormal, kDenormal, {}, Value(kTwiceDenormal), false, {}},
      {'*', false, kDenormal, 1, {}, Value(kDenormal), false, {}},
      // The message box fails while it is up: the calculator's own failure instead,
      // the error flag kept as the division by zero set it before the box.
      {'/', false, 5, 0, {true, false}, kTooBig, true, {kDivideByZeroBox}},
      {'+', false, 10, 4, {true, false}, Value(14), false, {}},
      // Flags left pending by earlier code change nothing.
      {'+', false, 10, 4, {false, true}, Value(14), false, {}},
      {'/', false, 10, 4, {false, true}, Value(2.5L), false, {}},
      {'%', false, 50, 200, {false, true}, Value(100), false, {}},
      {'*', false, kDenormal, 1, {false, true}, Value(kDenormal), false, {}},
      {'/', false, 5, 0, {false, true}, Value(0), true, {kDivideByZeroBox}},
      {'*', false, 1E4000L, 1E4000L, {false, true}, kTooBig, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.op << " left " << BitsOf(c.left) << " right " << BitsOf(c.right)
                                      << " sinkThrows " << c.setup.sinkThrows << " dirty " << c.setup.dirtyFlags);
    EXPECT_EQ(RunApply(c.op, c.flagIn, c.left, c.right, c.setup), (ApplyOutcome{c.result, c.flagOut, c.boxes}));
  }
}

// The calculator's own failure, not the run time's range check of the same kind name.
TEST(ApplyOperatorTest, OverflowIsTheCalculatorsOwnRangeError) {
  bool flag = false;
  EXPECT_THROW(ApplyOperator('*', flag, 1E4000L, 1E4000L), ERangeError);
}

// ---- RaisePower ----

TEST(RaisePowerTest, Cases) {
  const struct {
    double base, exponent;
    Conditions setup;
    std::string result;
  } cases[] = {
      // The exponent 0 decides first, then the base 1, then the base 0.
      {0.0, -0.0, {}, "=1"},
      {-0.0, 0.0, {}, "=1"},
      {DBL_MAX, -0.0, {}, "=1"},
      {1.0, -1E300, {}, "=1"},
      {1.0, 0.5, {}, "=1"},
      {-0.0, 3.0, {}, "=0"},
      {-0.0, -3.0, {}, kInfinite},
      {0.0, -0.5, {}, kInfinite},
      {0.0, -DBL_MAX, {}, kInfinite},
      {0.0, DBL_MIN, {}, "=0"},
      // Positive bases.
      {4.0, 0.5, {}, "=2"},
      {4.0, -0.5, {}, "=0,5"},
      {10.0, 3.0, {}, "=1000"},
      {10.0, 4933.0, {}, kFarTooMuch},
      {DBL_MIN, -17.0, {}, kFarTooMuch},
      {2.0, -20000.0, {}, "=0"},  // far below the extended range: 0 without a failure
      // Negative bases: whole exponents only; the sign follows the parity.
      {-3.0, 2.0, {}, "=9"},
      {-3.0, 3.0, {}, "=-27"},
      {-0.5, -3.0, {}, "=-8"},
      {-0.5, -2.0, {}, "=4"},
      {-1.0, 9007199254740994.0, {}, "=1"},  // 2^53 + 2: even
      {-1.0, -1E300, {}, "=1"},
      {-8.0, 1.0 / 3.0, {}, kCannot},
      {-1.0, 0.5, {}, kCannot},
      {-DBL_MAX, 1.5, {}, kCannot},
      {-10.0, 3.0, {}, "=-1000"},
      {-10.0, 4.0, {}, "=10000"},
      {-10.0, 4933.0, {}, kFarTooMuch},
      {-10.0, 4934.0, {}, kFarTooMuch},
      // Flags left pending by earlier code change nothing.
      {2.0, 10.0, {false, true}, "=1024"},
      {-2.0, 3.0, {false, true}, "=-8"},
      {10.0, -5000.0, {false, true}, "=0"},
      {10.0, 5000.0, {false, true}, kFarTooMuch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.base << " ^ " << c.exponent << " dirty " << c.setup.dirtyFlags);
    EXPECT_EQ(RunPower(c.base, c.exponent, c.setup), c.result);
  }
}

// ---- RoundToDouble ----

std::string DoubleOutcome(long double value, bool dirty) {
  if (dirty) RaiseEveryFlag();
  try {
    const double d = RoundToDouble(value);
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(bits));
    return std::string("=") + hex;
  } catch (const Exception& e) {
    return "!" + Describe(e);
  }
}

TEST(RoundToDoubleTest, Cases) {
  const struct {
    const char* extendedBits;
    bool dirty;
    std::string result;  // "=" and the double's 16 hex digits, or the failure
  } cases[] = {
      {"3FFFC000000000000000", false, "=3FF8000000000000"},  // 1.5
      {"3FFDAAAAAAAAAAAAAAAB", false, "=3FD5555555555555"},  // 1/3: to nearest
      {"80000000000000000000", false, "=8000000000000000"},  // -0 keeps its sign
      // The top of the double range: DBL_MAX, just below the half step above it (still
      // DBL_MAX), the half step itself (ties to even: up, out of range).
      {"43FEFFFFFFFFFFFFF800", false, "=7FEFFFFFFFFFFFFF"},
      {"43FEFFFFFFFFFFFFFBFF", false, "=7FEFFFFFFFFFFFFF"},
      {"C3FEFFFFFFFFFFFFFBFF", false, "=FFEFFFFFFFFFFFFF"},
      {"43FEFFFFFFFFFFFFFC00", false, kOverflowFailure},
      {"C3FEFFFFFFFFFFFFFC00", false, kOverflowFailure},
      {"43FF8000000000000000", false, kOverflowFailure},  // 2^1024
      {"7FFEFFFFFFFFFFFFFFFF", false, kOverflowFailure},  // the largest extended value
      // Below the normal range: denormal doubles and 0, silently.
      {"3BCD8000000000000000", false, "=0000000000000001"},  // 2^-1074
      {"3BCC8000000000000000", false, "=0000000000000000"},  // 2^-1075: tie to even, 0
      {"0C179C3D73864F3805C0", false, "=0000000000000000"},  // 1E-4000
      {"00000000000000000001", false, "=0000000000000000"},  // an extended denormal
      // Flags left pending by earlier code change nothing.
      {"3FFFC000000000000000", true, "=3FF8000000000000"},
      {"43FEFFFFFFFFFFFFFBFF", true, "=7FEFFFFFFFFFFFFF"},
      {"43FEFFFFFFFFFFFFFC00", true, kOverflowFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.extendedBits << " dirty " << c.dirty);
    EXPECT_EQ(DoubleOutcome(ExtendedFromBits(c.extendedBits), c.dirty), c.result);
  }
}

}  // namespace
