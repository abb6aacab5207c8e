// The one-argument text functions, Factorial, the Pi text and the constants behind them.
//
// Runs twice under CTest: in the "C" locale and under ru_RU.UTF-8 (comma_locale_main.cpp
// switches the C library to the environment's locale, as the window library does).
//
// tests/core/data/unary.tsv was worked out by an exact reference; a "loose" case is
// several consecutive rows with the same inputs, one per acceptable outcome.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/failures.h"
#include "core/number_text.h"
#include "core/unary_constants.h"
#include "core/unary_functions.h"
#include "tests/core/core_test_support.h"

namespace {

using namespace core_test;

using TextFunction = std::function<std::string(const std::string&)>;

const std::map<std::string, TextFunction>& TextFunctions() {
  // clang-format off
  static const std::map<std::string, TextFunction> functions = {
      {"RootText", RootText}, {"SquareText", SquareText}, {"ReciprocalText", ReciprocalText},
      {"FactorialText", FactorialText}, {"LnText", LnText}, {"LgText", LgText},
      {"SinText", SinText}, {"CosText", CosText}, {"TgText", TgText}, {"CtgText", CtgText},
  };
  // clang-format on
  return functions;
}

struct Outcome {
  std::string result;  // "=<text>" (UTF-8) or "!Kind: message"
  std::vector<Box> boxes;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.result << " boxes=" << ::testing::PrintToString(o.boxes); }

// Where a case runs: the angle unit, a failing message box, flags left pending.
struct Conditions {
  bool degrees = false;
  bool sinkThrows = false;
  bool dirtyFlags = false;
};

const Conditions kRadians{};
const Conditions kDegrees{true};

Conditions ConditionsOf(const std::string& cell) {
  return {SetupHas(cell, "deg"), SetupHas(cell, "sink-throws"), SetupHas(cell, "dirty-flags")};
}

// Restores the angle unit that the cases switch.
class UnaryFunctionsTest : public ::testing::Test {
 protected:
  void TearDown() override { AngleInDegrees = false; }

  // Runs `call` under `setup`; the result is the returned text in UTF-8, or the failure.
  static Outcome Run(const std::function<std::string()>& call, Conditions setup) {
    RecordingSink sink;
    sink.throwAfterShow = setup.sinkThrows;
    AngleInDegrees = setup.degrees;
    if (setup.dirtyFlags) RaiseEveryFlag();
    std::string result;
    try {
      result = "=" + Cp1251ToUtf8(call());
    } catch (const Exception& e) {
      result = "!" + Describe(e);
    }
    AngleInDegrees = false;
    return {result, sink.boxes};
  }

  static Outcome RunText(const std::string& function, const std::string& utf8Input, Conditions setup) {
    const TextFunction& f = TextFunctions().at(function);
    const std::string input = Utf8ToCp1251(utf8Input);
    return Run([&] { return f(input); }, setup);
  }
};

// ---- The reference table ----

// Columns: function, input, setup, loose, result, boxes, group, note.
TEST_F(UnaryFunctionsTest, EveryRowOfTheReference) {
  const std::vector<TsvRow> rows = ReadTsv("unary.tsv");
  ASSERT_GT(rows.size(), 100u);
  std::vector<std::vector<TsvRow>> cases;
  for (const TsvRow& row : rows) {
    if (!cases.empty() && std::equal(row.cells.begin(), row.cells.begin() + 3, cases.back().front().cells.begin())) {
      cases.back().push_back(row);
    } else {
      cases.push_back({row});
    }
  }
  for (const std::vector<TsvRow>& alternatives : cases) {
    const std::vector<std::string>& c = alternatives.front().cells;
    ASSERT_GE(c.size(), 7u) << "line " << alternatives.front().line;
    SCOPED_TRACE("unary.tsv line " + std::to_string(alternatives.front().line) + ": " + c[0] + " " + c[1] +
                 (c.size() > 7 ? " " + c[7] : ""));
    const Conditions setup = ConditionsOf(c[2]);
    const std::string input = UnescapeText(c[1]);
    Outcome got;
    if (c[0] == "Factorial") {
      const auto n = static_cast<std::int32_t>(std::stol(c[1]));
      got = Run([n] { return BitsOf(Factorial(n)); }, setup);
    } else if (c[0] == "PiEntryText") {
      got = Run(PiEntryText, setup);
    } else {
      const TextFunction& f = TextFunctions().at(c[0]);
      got = Run([&] { return f(input); }, setup);
    }
    std::vector<Outcome> accepted;
    for (const TsvRow& row : alternatives) {
      std::string result = row.cells[4];
      // Texts in the table are escaped Windows-1251; compare them as UTF-8.
      if (result[0] == '=') result = "=" + Cp1251ToUtf8(UnescapeText(result.substr(1)));
      accepted.push_back({result, ParseBoxes(row.cells[5])});
    }
    EXPECT_THAT(accepted, ::testing::Contains(got));
  }
}

// ---- The common first step ----

// A text without any digit: only the box of LacksDigits; the empty text back, the input
// from FactorialText.
TEST_F(UnaryFunctionsTest, TextWithoutDigitsShowsOnlyTheNoDataBox) {
  for (const auto& [name, f] : TextFunctions()) {
    for (const char* input : {"", "-", ",", "E", " ", "-,E-", "+"}) {
      for (const Conditions& setup : {kRadians, kDegrees}) {
        SCOPED_TRACE(name + " '" + input + "' degrees " + std::to_string(setup.degrees));
        const std::string expected = name == "FactorialText" ? input : "";
        EXPECT_EQ(RunText(name, input, setup), (Outcome{"=" + expected, {kNoDataBox}}));
      }
    }
  }
}

// ---- Each function's paths ----

TEST_F(UnaryFunctionsTest, Cases) {
  // clang-format off
  const struct {
    const char* function;
    const char* input;
    Conditions setup;
    std::string result;
    std::vector<Box> boxes;
  } cases[] = {
      // RootText: only the first character decides the complex box.
      {"RootText", "4", kRadians, "=2", {}},
      {"RootText", "-0,5", kRadians, "=", {kNoComplexBox}},
      {"RootText", "-", kRadians, "=", {kNoDataBox}},
      {"RootText", "\x20-0", kRadians, "=0", {}},  // sqrt(-0) is -0, written "0"
      {"RootText", "\x20-4", kRadians, kInvalidOpFailure, {}},
      {"RootText", "1E4932", kRadians, "=1E2466", {}},
      {"RootText", "4x", kRadians, "!EConvertError: '4x' is not a valid floating point value", {}},
      {"RootText", "-4", {false, true}, kSinkFailed, {kNoComplexBox}},
      // SquareText: any failure, an unreadable text too, is "Результат = до фига".
      {"SquareText", "-3", kRadians, "=9", {}},
      {"SquareText", "1E-3000", kRadians, "=0", {}},  // underflow is silent
      {"SquareText", "1,5x", kRadians, kTooBig, {}},
      {"SquareText", "--5", kRadians, kTooBig, {}},
      {"SquareText", "-1E2467", kRadians, kTooBig, {}},
      {"SquareText", "1E4933", kRadians, kTooBig, {}},  // beyond the range already as text
      // ReciprocalText: the parse is not guarded, the division and formatting are.
      {"ReciprocalText", "-4", kRadians, "=-0,25", {}},
      {"ReciprocalText", "\x20-0", kRadians, "=", {kDivideByZeroBox}},
      {"ReciprocalText", "1E-4940", kRadians, "=", {kDivideByZeroBox}},  // a denormal
      {"ReciprocalText", "4x", kRadians, "!EConvertError: '4x' is not a valid floating point value", {}},
      {"ReciprocalText", "0", {false, true}, kSinkFailed, {kDivideByZeroBox}},
      // FactorialText: sign and whole number, then 64-bit rounding, then the 32-bit check.
      {"FactorialText", "3,0", kRadians, "=6", {}},
      {"FactorialText", "\x20" "5\x20", kRadians, "=120", {}},
      {"FactorialText", "-0,0", kRadians, "=1", {}},
      {"FactorialText", "20", kRadians, "=2,43290200817664E18", {}},
      {"FactorialText", "-2147483648", kRadians, "=-2147483648", {kNotNaturalBox}},
      {"FactorialText", "1E-4940", kRadians, "=1E-4940", {kNotNaturalBox}},  // not whole
      {"FactorialText", "2147483647", kRadians, kCrazy, {}},
      {"FactorialText", "4294967296", kRadians, kRangeCheck, {}},
      {"FactorialText", "9223372036854775807", kRadians, kRangeCheck, {}},  // 2^63 - 1, exact
      {"FactorialText", "9223372036854775808", kRadians, kInvalidOpFailure, {}},   // 2^63
      {"FactorialText", "1E4000", kRadians, kInvalidOpFailure, {}},
      {"FactorialText", "5x", kRadians, "!EConvertError: '5x' is not a valid floating point value", {}},
      {"FactorialText", "-3", {false, true}, kSinkFailed, {kNotNaturalBox}},
      // LnText and LgText: -0 is no negative value and reaches the logarithm.
      {"LnText", "-0", kRadians, kZeroDivideFailure, {}},
      {"LnText", "-1E-4940", kRadians, "=-1E-4940", {kNegativeLogBox}},
      {"LnText", "2,71828182845904523536", kRadians, "=1", {}},
      {"LgText", "1000", kRadians, "=3", {}},
      {"LgText", "1E4932", kRadians, "=4932", {}},
      {"LgText", "1E-4930", kRadians, "=-4930", {}},
      {"LgText", "0", kRadians, kZeroDivideFailure, {}},
      {"LgText", "-5", kRadians, "=-5", {kNegativeLogBox}},
      {"LgText", "-5", {false, true}, kSinkFailed, {kNegativeLogBox}},
      // Angles in degrees.
      {"SinText", "90", kDegrees, "=1", {}},
      {"SinText", "-30", kDegrees, "=-0,5", {}},
      {"SinText", "360", kDegrees, "=0", {}},
      {"CosText", "60", kDegrees, "=0,5", {}},
      {"CosText", "180", kDegrees, "=-1", {}},
      {"CosText", "270", kDegrees, "=0", {}},
      {"TgText", "-45", kDegrees, "=-1", {}},
      {"TgText", "-90", kDegrees, "=-90", {kUndefinedBox}},
      {"CtgText", "45", kDegrees, "=1", {}},
      {"CtgText", "270", kDegrees, "=0", {}},
      {"CtgText", "0", kDegrees, "=0", {kUndefinedBox}},
      // Angles in radians.
      {"SinText", "-0", kRadians, "=0", {}},
      {"CosText", "0", kRadians, "=1", {}},
      {"TgText", "0", kRadians, "=0", {}},
      {"CtgText", "-0", kRadians, "=-0", {kUndefinedBox}},
      {"SinText", "1,5x", kRadians, "!EConvertError: '1,5x' is not a valid floating point value", {}},
      {"CtgText", "1,5x", kRadians, "!EConvertError: '1,5x' is not a valid floating point value", {}},
      // The zero threshold: a magnitude equal to it stays, one below it becomes 0.
      {"SinText", "2E-18", kRadians, "=2E-18", {}},
      {"SinText", "-2E-18", kRadians, "=-2E-18", {}},
      {"SinText", "1,99999999999999999E-18", kRadians, "=0", {}},
      {"TgText", "1,99999999999999999E-18", kRadians, "=0", {}},
      // The limits: the cotangent's is 3E14, the tangent's 3E18.
      {"CtgText", "1E-14", kRadians, "=100000000000000", {}},
      {"CtgText", "3,4E-15", kRadians, "=294117647058824", {}},
      {"CtgText", "3,3E-15", kRadians, "=3,3E-15", {kUndefinedBox}},
      {"TgText", "1,570796326794896", kRadians, "=1,61480140366699E15", {}},
      // The box of the cotangent's guarded step fails: the failure is caught by the
      // same step, which shows the box again; that second failure escapes.
      {"CtgText", "3,3E-15", {false, true}, kSinkFailed, {kUndefinedBox, kUndefinedBox}},
      {"CtgText", "0", {false, true}, kSinkFailed, {kUndefinedBox}},
      {"TgText", "90", {true, true}, kSinkFailed, {kUndefinedBox}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " '" + c.input + "' degrees " + std::to_string(c.setup.degrees) +
                 " sinkThrows " + std::to_string(c.setup.sinkThrows));
    EXPECT_EQ(RunText(c.function, c.input, c.setup), (Outcome{c.result, c.boxes}));
  }
}

// Beyond 2^63 radians the x87's own reduction gives up; the results stay true sines and
// cosines of the value.
TEST_F(UnaryFunctionsTest, HugeArgumentsStayOnTheUnitCircle) {
  for (const char* input : {"1E19", "-9,3E18", "1E300", "1E4000", "1,18E4932"}) {
    for (const Conditions& setup : {kRadians, kDegrees}) {
      SCOPED_TRACE(std::string(input) + " degrees " + std::to_string(setup.degrees));
      const Outcome sine = RunText("SinText", input, setup);
      const Outcome cosine = RunText("CosText", input, setup);
      ASSERT_EQ(sine.result[0], '=');
      ASSERT_EQ(cosine.result[0], '=');
      const long double s = ParseNumber(Utf8ToCp1251(sine.result.substr(1)));
      const long double c = ParseNumber(Utf8ToCp1251(cosine.result.substr(1)));
      EXPECT_NEAR(static_cast<double>(s * s + c * c), 1.0, 1E-14);
    }
  }
}

// Flags left pending by earlier code change no outcome, a failing one included.
TEST_F(UnaryFunctionsTest, PendingFlagsChangeNothing) {
  // clang-format off
  const struct {
    const char* function;
    const char* input;
    Conditions setup;
  } cases[] = {
      {"RootText", "2", kRadians},          {"RootText", "\x20-4", kRadians},
      {"SquareText", "1,5", kRadians},      {"SquareText", "1E2467", kRadians},
      {"ReciprocalText", "3", kRadians},    {"ReciprocalText", "0", kRadians},
      {"FactorialText", "1754", kRadians},  {"FactorialText", "1E19", kRadians},
      {"FactorialText", "2147483648", kRadians},
      {"LnText", "2", kRadians},            {"LnText", "0", kRadians},
      {"LgText", "2", kRadians},            {"SinText", "30", kDegrees},
      {"CosText", "1", kRadians},           {"TgText", "45", kDegrees},
      {"TgText", "90", kDegrees},           {"CtgText", "60", kDegrees},
      {"CtgText", "0", kRadians},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " '" + c.input + "'");
    Conditions dirty = c.setup;
    dirty.dirtyFlags = true;
    EXPECT_EQ(RunText(c.function, c.input, dirty), RunText(c.function, c.input, c.setup));
  }
}

// ---- Factorial ----

TEST_F(UnaryFunctionsTest, FactorialOfSmallCountsIsExact) {
  // clang-format off
  const struct {
    std::int32_t n;
    unsigned long long factorial;
  } cases[] = {
      {0, 1ULL}, {1, 1ULL}, {2, 2ULL}, {5, 120ULL}, {10, 3628800ULL},
      {20, 2432902008176640000ULL},  // the last one below 2^64
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Factorial(c.n), static_cast<long double>(c.factorial));
  }
}

// The product stops at the first failing factor: at most 1755 factors, whatever the count.
TEST_F(UnaryFunctionsTest, FactorialTakesAtMost1755Factors) {
  const struct {
    std::int32_t n;
    std::int32_t factors;
    bool fails;
  } cases[] = {
      {-2147483647 - 1, 0, false},  // a negative count takes no factor, like 0
      {-1, 0, false},
      {0, 0, false},
      {1, 1, false},
      {1754, 1754, false},
      {1755, 1755, true},
      {1756, 1755, true},
      {100000, 1755, true},
      {1000000, 1755, true},
      {2147483647, 1755, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    std::int32_t factors = -1;
    if (c.fails) {
      try {
        unary_internal::CountedFactorial(c.n, factors);
        ADD_FAILURE() << "no failure";
      } catch (const Exception& e) {
        EXPECT_EQ("!" + Describe(e), kCrazy);
      }
    } else {
      EXPECT_NO_THROW(unary_internal::CountedFactorial(c.n, factors));
    }
    EXPECT_EQ(factors, c.factors);
  }
  EXPECT_EQ(Factorial(-1), 1.0L);
}

TEST_F(UnaryFunctionsTest, FactorialFailsWithTheCalculatorsOwnRangeError) {
  EXPECT_THROW(Factorial(1755), ERangeError);
}

// ---- Constants ----

TEST(UnaryConstants, BitPatterns) {
  using namespace unary_constants;
  const struct {
    const char* name;
    long double value;
    const char* bits;
  } cases[] = {
      {"zero threshold", kZeroThreshold, "3FC49392EE8E921D5D07"},
      {"tangent limit", kTangentLimit, "403CA688906BD8B00000"},
      {"cotangent limit", kCotangentLimit, "402F886C98B760000000"},
      {"pi", kPi, "4000C90FDAA22168C235"},
      {"degree factor", kDegreeFactor, "3FF98EFA351294E9C8AE"},
      {"base of lg", kLgBase, "4002A000000000000000"},
      {"numerator, widened", static_cast<long double>(kOne), "3FFF8000000000000000"},
      {"sign bound, widened", static_cast<long double>(kSignBound), "00000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BitsOf(c.value), c.bits);
  }
  EXPECT_STREQ(kPiMoreDigits, "323846");
}

TEST_F(UnaryFunctionsTest, PiEntryIsPiToTwentyDecimals) {
  for (const Conditions& setup : {kRadians, kDegrees}) {
    EXPECT_EQ(Run(PiEntryText, setup), (Outcome{"=3,14159265358979323846", {}}));
  }
  EXPECT_EQ(PiEntryText().size(), 22u);
}

}  // namespace
