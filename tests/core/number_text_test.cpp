// Number texts: writing, reading, the entry checks and the three edits.
//
// Runs twice under CTest: in the "C" locale and under ru_RU.UTF-8, whose decimal
// separator is ',' (see comma_locale_main.cpp), so a conversion that leans on the
// process locale fails the second run.
//
// The tables in tests/core/data/ were worked out by an exact reference (integer and
// rational arithmetic); the hand tables here are the documented behaviour.

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/failures.h"
#include "core/number_text.h"
#include "tests/core/core_test_support.h"
#include "tests/core/float_traps.h"

namespace {

using namespace core_test;

// ---- Helpers ----

// What a call ended with: a result, or "!Kind: message" for an escaping failure.
template <typename F>
std::string Outcome(F&& call) {
  try {
    return call();
  } catch (const Exception& e) {
    return "!" + e.ClassName() + ": " + e.Message();
  }
}

std::string ParseOutcome(const std::string& text) {
  return Outcome([&] { return BitsOf(ParseNumber(text)); });
}

std::string Repeated(char c, std::size_t count) { return std::string(count, c); }

// ---- FormatNumber ----

TEST(FormatNumber, DocumentedTable) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {2.5L, "2,5"},
      {-0.5L, "-0,5"},
      {1.0L / 3.0L, "0,333333333333333"},
      {2.0L / 3.0L, "0,666666666666667"},
      {0.0001L, "0,0001"},
      {0.00001L, "1E-5"},
      {0.000015L, "1,5E-5"},
      {1E14L, "100000000000000"},
      {999999999999999.0L, "999999999999999"},
      {1E15L, "1E15"},
      {123456789012345678.0L, "1,23456789012346E17"},
      {1.5E-300L, "1,5E-300"},
      {1E-4940L, "0"},  // a denormal
      {-1E20L, "-1E20"},
      {1234567890123456.0L, "1,23456789012346E15"},
      {999999999999999.5L, "1E15"},  // the carry raises D to 16
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << BitsOf(c.value);
}

TEST(FormatNumber, Limits) {
  // clang-format off
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {LDBL_MAX, "1,18973149535723E4932"},
      {-LDBL_MAX, "-1,18973149535723E4932"},
      {LDBL_MIN, "3,36210314311209E-4932"},  // the smallest normal value
      {-LDBL_MIN, "-3,36210314311209E-4932"},
      {LDBL_TRUE_MIN, "0"},
      {-LDBL_TRUE_MIN, "0"},
      {LDBL_MIN - LDBL_TRUE_MIN, "0"},  // the largest denormal
      {1.0L, "1"},
      {-1.0L, "-1"},
      {0.001L, "0,001"},          // D = -2
      {0.00099999999999999L, "0,00099999999999999"},  // D = -3, the last fixed one
      {HUGE_VALL, "INF"},
      {-HUGE_VALL, "-INF"},
      {std::nanl(""), "NAN"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << BitsOf(c.value);
}

TEST(FormatNumber, InvalidEncodingsAreNotNumbers) {
  // Neither an unnormal (exponent set, integer bit clear) nor a pseudo-infinity is a
  // value of the format; the processor refuses both as operands.
  EXPECT_EQ(FormatNumber(ExtendedFromBits("3FFF4000000000000000")), "NAN");
  EXPECT_EQ(FormatNumber(ExtendedFromBits("7FFF0000000000000000")), "NAN");
  EXPECT_EQ(FormatNumber(ExtendedFromBits("7FFFC000000000000000")), "NAN");
  // A pseudo-denormal has a zero exponent field and so is written "0" like any denormal.
  EXPECT_EQ(FormatNumber(ExtendedFromBits("00008000000000000001")), "0");
}

TEST(FormatNumber, ReferenceTable) {
  for (const TsvRow& row : ReadTsv("format.tsv")) {
    EXPECT_EQ(FormatNumber(ExtendedFromBits(row.cells.at(0))), UnescapeText(row.cells.at(1)))
        << "format.tsv line " << row.line << " " << row.cells.at(0) << " (" << row.cells.at(2) << ")";
  }
}

TEST(FormatNumber, ReferenceTableWhereMethodsMayDiffer) {
  for (const TsvRow& row : ReadTsv("format_loose.tsv")) {
    const std::string text = FormatNumber(ExtendedFromBits(row.cells.at(0)));
    // The columns between the bits and the group are the accepted texts.
    bool accepted = false;
    for (std::size_t i = 1; i + 1 < row.cells.size(); ++i) accepted |= text == UnescapeText(row.cells[i]);
    EXPECT_TRUE(accepted) << "format_loose.tsv line " << row.line << " " << row.cells.at(0) << " gave " << text;
  }
}

TEST(FormatNumber, NeitherReadsNorChangesTheFloatingPointFlags) {
  for (const TsvRow& row : ReadTsv("format.tsv")) {
    const long double value = ExtendedFromBits(row.cells.at(0));
    std::feraiseexcept(FE_ALL_EXCEPT);
    const std::string text = FormatNumber(value);
    const int flagsKept = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    FormatNumber(value);
    const int flagsRaised = std::fetestexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(text, UnescapeText(row.cells.at(1))) << "format.tsv line " << row.line;
    EXPECT_EQ(flagsKept, FE_ALL_EXCEPT) << "format.tsv line " << row.line;
    EXPECT_EQ(flagsRaised, 0) << "format.tsv line " << row.line;
  }
}

// ---- ParseNumber ----

TEST(ParseNumber, DocumentedReads) {
  const struct {
    const char* text;
    long double value;
  } cases[] = {
      {" 12 ", 12.0L},
      {"+3", 3.0L},
      {"1e3", 1000.0L},
      {"5E", 5.0L},
      {"5E-", 5.0L},
      {"5E+", 5.0L},
      {",", 0.0L},
      {"-,", -0.0L},
      {",5", 0.5L},
      {"-2,", -2.0L},
      {"1,5E3", 1500.0L},
      {"-1,5E-3", -1.5E-3L},
      {"1E600", 1E600L},
      {"1E-4999", 0.0L},       // four exponent digits: 4999 is the first value past 500
      {"1E0000000005", 1E5L},  // leading zeros keep the exponent below 500
      {"1E499", 1E499L},
      {"123456789012345678", 123456789012345678.0L},
  };
  for (const auto& c : cases) EXPECT_EQ(BitsOf(ParseNumber(c.text)), BitsOf(c.value)) << '"' << c.text << '"';
}

TEST(ParseNumber, RefusedTextsNameThemselvesInTheFailure) {
  // clang-format off
  const char* const refused[] = {
      "1.5", "", "-", "E5", "--5", "1E4933", "1E-5000", " ", "++5", "5E 3", "5 ,5", "1E5000",
      "1E6000", "1E50000", ",,", "1,2,3", "1E2E3", "5E--3", "\t5", "5\t", "  -  ", "0x10", "inf", "nan",
  };
  // clang-format on
  for (const char* text : refused) {
    EXPECT_EQ(ParseOutcome(text), std::string("!EConvertError: '") + text + "' is not a valid floating point value")
        << '"' << text << '"';
  }
  // The whole text with its blanks, and the bytes beyond ASCII, stand in the message.
  EXPECT_EQ(ParseOutcome("  1,5 x "), "!EConvertError: '  1,5 x ' is not a valid floating point value");
  EXPECT_EQ(ParseOutcome(std::string("1\xC5"
                                     "3")),
            "!EConvertError: '1\xC5"
            "3' is not a valid floating point value");
  const std::string withNul("5\0", 2);
  EXPECT_EQ(ParseOutcome(withNul), "!EConvertError: '" + withNul + "' is not a valid floating point value");
}

TEST(ParseNumber, ReferenceTable) {
  for (const TsvRow& row : ReadTsv("parse.tsv")) {
    const std::string text = UnescapeText(row.cells.at(0));
    const std::string& expected = row.cells.at(1);
    const std::string outcome = ParseOutcome(text);
    const std::string wanted =
        expected == "EConvertError" ? "!EConvertError: '" + text + "' is not a valid floating point value" : expected;
    // The read is correctly rounded, so rows marked loose hold to the bit as well; the
    // "also" column names a second acceptable outcome next to the overflow limit.
    const std::string also = row.cells.size() > 3 ? row.cells[3] : "";
    EXPECT_TRUE(outcome == wanted || (!also.empty() && outcome == also))
        << "parse.tsv line " << row.line << " \"" << row.cells.at(0) << "\" gave " << outcome << ", wanted " << wanted;
  }
}

TEST(ParseNumber, LongTexts) {
  // Texts past what an edit field holds are still read exactly.
  const std::string ones = Repeated('1', 400);
  EXPECT_EQ(BitsOf(ParseNumber(ones + "E-399")), BitsOf(1.11111111111111111111111L));
  EXPECT_EQ(BitsOf(ParseNumber("0," + Repeated('0', 399) + "25E400")), BitsOf(2.5L));
  EXPECT_EQ(BitsOf(ParseNumber(Repeated(' ', 300) + "7" + Repeated(' ', 300))), BitsOf(7.0L));
  // 1E399 times 1E4600 overflows.
  EXPECT_EQ(ParseOutcome(ones + "E4600"), "!EConvertError: '" + ones + "E4600' is not a valid floating point value");
}

TEST(ParseNumber, RoundTripsEveryFormattedValue) {
  // A written text reads back to a value whose text is the same.
  for (const TsvRow& row : ReadTsv("format.tsv")) {
    const std::string text = FormatNumber(ExtendedFromBits(row.cells.at(0)));
    EXPECT_EQ(FormatNumber(ParseNumber(text)), text) << "format.tsv line " << row.line;
  }
}

// The five flags of the C standard (glibc's FE_ALL_EXCEPT; the Windows run time's adds
// the denormal-operand flag, which the tests below read off both units themselves).
constexpr int kStandardFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;

TEST(ParseNumber, LeavesPendingFloatingPointFlagsAsTheyWere) {
  // Texts whose read raises inexact, underflow or overflow inside, and refused ones.
  const char* const texts[] = {"0,1", "1E-4999", "1E-4950", "1E4933", "1,18973149535723E4932", "1E600", "abc", "7"};
  const int flagSets[] = {0, kStandardFlags, FE_INVALID, FE_DIVBYZERO | FE_OVERFLOW, FE_INEXACT};
  for (int before : flagSets) {
    for (const char* text : texts) {
      std::feclearexcept(FE_ALL_EXCEPT);
      std::feraiseexcept(before);
      ParseOutcome(text);
      EXPECT_EQ(std::fetestexcept(kStandardFlags), before) << '"' << text << "\" flags before 0x" << std::hex << before;
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

// The six flags of each unit as the processor holds them: the x87 status word read with
// fnstsw and SSE's MXCSR. The C library's view leaves the denormal-operand flag out
// (glibc's FE_ALL_EXCEPT), so fetestexcept cannot tell whether a read raised it.
struct UnitFlags {
  unsigned x87;
  unsigned sse;
  bool operator==(const UnitFlags&) const = default;
};
std::ostream& operator<<(std::ostream& os, const UnitFlags& flags) {
  return os << "x87 0x" << std::hex << flags.x87 << ", SSE 0x" << flags.sse << std::dec;
}
UnitFlags HeldFlags() {
  unsigned short status;
  unsigned mxcsr;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
  return {status & 0x3Fu, mxcsr & 0x3Fu};
}
// Sets exactly these flags in both units (bits as in the status word: invalid 0x01,
// denormal operand 0x02, zero divide 0x04, overflow 0x08, underflow 0x10, precision 0x20).
void HoldFlags(unsigned flags) {
  unsigned char environment[28];
  asm volatile("fnstenv %0" : "=m"(environment));
  environment[4] = static_cast<unsigned char>((environment[4] & ~0x3F) | flags);
  asm volatile("fldenv %0" : : "m"(environment) : "memory");
  unsigned mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr = (mxcsr & ~0x3Fu) | flags;
  asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

// Texts whose value is a denormal, zero after an underflow, the largest values, refused
// ones; their reads and the tests of their values raise flags inside, the denormal
// operand among them, which must all be gone afterwards.
const char* const kFlagTexts[] = {
    "1E-4940", "-1E-4940", "3,6E-4951", "1E-4950", "1E-4999", "0,1", "1,18973149535723E4932", "1E4933", "abc", "7"};

// Reads each of kFlagTexts with each set of flags pending before, and expects both
// units' flags as they were.
void ExpectFlagsKeptByEveryRead(std::initializer_list<unsigned> flagSets) {
  for (unsigned before : flagSets) {
    for (const char* text : kFlagTexts) {
      HoldFlags(before);
      ParseOutcome(text);
      const UnitFlags after = HeldFlags();
      EXPECT_EQ(after, (UnitFlags{before, before})) << '"' << text << "\" flags before 0x" << std::hex << before;
    }
  }
  HoldFlags(0);
}

TEST(ParseNumber, LeavesEveryFlagOfBothUnitsAsItWas) {
  ExpectFlagsKeptByEveryRead({0x00, 0x02, 0x3F, 0x3D, 0x01 | 0x02, 0x20});
}

TEST(ParseNumber, LeavesEveryFlagAsItWasWhenTheCallerEnabledTraps) {
  // The five traps of the standard enabled; a flag pending before must be one whose trap
  // is masked, the denormal operand's.
  float_traps::Enable(kStandardFlags);
  ExpectFlagsKeptByEveryRead({0x00, 0x02});
  float_traps::DisableAll();
}

TEST(ParseNumber, ReadsWithoutTrappingWhenTheCallerEnabledTraps) {
  // The read of an overflowing or underflowing text raises faults inside; a caller that
  // unmasked them still gets the documented answer and its own settings back.
  const int traps = FE_OVERFLOW | FE_UNDERFLOW | FE_DIVBYZERO | FE_INVALID | FE_INEXACT;
  std::feclearexcept(FE_ALL_EXCEPT);
  float_traps::Enable(traps);
  const std::string overflow = ParseOutcome("1E4933");
  const std::string underflow = ParseOutcome("1E-4950");
  const std::string inexact = ParseOutcome("0,1");
  const int trapsAfter = float_traps::Enabled();
  const int flagsAfter = std::fetestexcept(kStandardFlags);
  float_traps::DisableAll();
  EXPECT_EQ(overflow, "!EConvertError: '1E4933' is not a valid floating point value");
  EXPECT_EQ(underflow, "00000000000000000003");
  EXPECT_EQ(inexact, BitsOf(0.1L));
  EXPECT_EQ(trapsAfter, traps);
  EXPECT_EQ(flagsAfter, 0);
}

TEST(ParseNumber, KeepsTheRoundingModeOfTheCaller) {
  std::fesetround(FE_TOWARDZERO);
  ParseNumber("0,1");
  EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  std::fesetround(FE_TONEAREST);
}

// ---- IsBadNumberText ----

class NumberChecks : public ::testing::Test {
 protected:
  RecordingSink sink;
};

TEST_F(NumberChecks, IsBadNumberTextDocumentedCases) {
  // clang-format off
  const struct {
    const char* text;
    bool bad;
    std::vector<Box> boxes;
  } cases[] = {
      // Fit texts, some of which ParseNumber refuses later.
      {"12", false, {}},
      {"-12", false, {}},
      {"-1,5E-3", false, {}},
      {"1,5E-3", false, {}},
      {"E5", false, {}},
      {"--12", false, {}},
      {"-1-2", false, {}},
      {"1E3-", false, {}},  // a '-' after the 'E' is not looked at
      // 0 or 1 characters are never tested.
      {"", false, {}},
      {"x", false, {}},
      {"-", false, {}},
      {",", false, {}},
      {"E", false, {}},
      // One box each.
      {"1-2", true, {kMinusBox}},
      {"12-", true, {kMinusBox}},
      {"1-5E3", true, {kMinusBox}},
      {"1,2,3", true, {kCountBox}},
      {"1E2E3", true, {kCountBox}},
      {"1e3", true, {kUnfitBox}},
      {"1.5", true, {kUnfitBox}},
      {" 5", true, {kUnfitBox}},
      // Two boxes: the counts cover only the characters up to the unfit one.
      {"1,,x", true, {kUnfitBox, kCountBox}},
      {"1x2E-3", true, {kUnfitBox, kMinusBox}},  // the 'E' after the 'x' is not counted
      {"1,2x,3", true, {kUnfitBox}},
      {"1,2E3x-", true, {kUnfitBox}},  // the counted 'E' limits the minus search
      {"x,,", true, {kUnfitBox}},       // the commas after the 'x' are not counted
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(IsBadNumberText(c.text), c.bad) << '"' << c.text << '"';
    EXPECT_EQ(sink.Take(), c.boxes) << '"' << c.text << '"';
  }
}

TEST_F(NumberChecks, LacksDigitsDocumentedCases) {
  // clang-format off
  const struct {
    const char* text;
    bool lacks;
  } cases[] = {
      {"", true}, {"-", true}, {",", true}, {"E", true}, {" ", true}, {"-,E-", true},
      {".", false}, {"-5", false}, {"E-,9", false}, {"x.", false},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(LacksDigits(c.text), c.lacks) << '"' << c.text << '"';
    EXPECT_EQ(sink.Take(), c.lacks ? std::vector<Box>{kNoDataBox} : std::vector<Box>{}) << '"' << c.text << '"';
  }
}

TEST_F(NumberChecks, ChecksRefuseTextsBeyond255CharactersBeforeAnyBox) {
  const std::string texts[] = {Repeated('1', 256), Repeated('x', 256), Repeated('-', 300), "1.5" + Repeated(',', 253)};
  for (const std::string& text : texts) {
    EXPECT_EQ(Outcome([&] { return std::to_string(IsBadNumberText(text)); }), kRangeCheck) << text.size();
    EXPECT_EQ(Outcome([&] { return std::to_string(LacksDigits(text)); }), kRangeCheck) << text.size();
    EXPECT_EQ(sink.Take(), std::vector<Box>{});
  }
  // 255 characters are still counted.
  EXPECT_FALSE(IsBadNumberText(Repeated('1', 255)));
  EXPECT_TRUE(IsBadNumberText("1" + Repeated('x', 254)));
  EXPECT_FALSE(LacksDigits(Repeated('-', 254) + "1"));
  EXPECT_TRUE(LacksDigits(Repeated('-', 255)));
  EXPECT_EQ(sink.Take(), (std::vector<Box>{kUnfitBox, kNoDataBox}));
}

TEST_F(NumberChecks, AFailingBoxEndsTheCheckWhereItWasShown) {
  int shown = 0;
  SetMessageSink([&](const std::string&, const std::string&, unsigned) {
    ++shown;
    throw ERangeError("box failed");
  });
  EXPECT_EQ(Outcome([] { return std::to_string(IsBadNumberText("1,,x")); }), "!ERangeError: box failed");
  EXPECT_EQ(shown, 1);  // the count box of the same check is never reached
  EXPECT_EQ(Outcome([] { return ToggleExponentSign("-"); }), "!ERangeError: box failed");
  EXPECT_EQ(shown, 2);
}

// ---- The three edits ----

TEST_F(NumberChecks, EditsDocumentedCases) {
  const struct {
    std::function<std::string(const std::string&)> edit;
    const char* name;
    const char* text;
    const char* result;
  } cases[] = {
      {ToggleSign, "ToggleSign", "5", "-5"},
      {ToggleSign, "ToggleSign", "-5", "5"},
      {ToggleSign, "ToggleSign", "-", ""},
      {ToggleSign, "ToggleSign", "", "-"},
      {ToggleSign, "ToggleSign", "5E-3", "-5E-3"},
      {ToggleSign, "ToggleSign", "--5", "-5"},
      {AddDecimalComma, "AddDecimalComma", "12", "12,"},
      {AddDecimalComma, "AddDecimalComma", "1,5", "1,5"},
      {AddDecimalComma, "AddDecimalComma", "1E5", "1E5,"},
      {AddDecimalComma, "AddDecimalComma", "-", "-0,"},
      {AddDecimalComma, "AddDecimalComma", "", "0,"},
      {AddDecimalComma, "AddDecimalComma", ",", ","},
      {ToggleExponentSign, "ToggleExponentSign", "5", "5E"},
      {ToggleExponentSign, "ToggleExponentSign", "5E", "5E-"},
      {ToggleExponentSign, "ToggleExponentSign", "5E-", "5E"},
      {ToggleExponentSign, "ToggleExponentSign", "5E3", "5E-3"},
      {ToggleExponentSign, "ToggleExponentSign", "5E-3", "5E3"},
      {ToggleExponentSign, "ToggleExponentSign", ".", ".E"},
      {ToggleExponentSign, "ToggleExponentSign", "5E3-", "5E-"},  // the character after the 'E' goes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.edit(c.text), c.result) << c.name << "(\"" << c.text << "\")";
    EXPECT_EQ(sink.Take(), std::vector<Box>{}) << c.name << "(\"" << c.text << "\")";
  }
}

TEST_F(NumberChecks, ToggleExponentSignWithoutDigitsShowsTheBoxAndKeepsTheText) {
  for (const char* text : {"", "-", "E-", ",E"}) {
    EXPECT_EQ(ToggleExponentSign(text), text);
    EXPECT_EQ(sink.Take(), std::vector<Box>{kNoDataBox}) << '"' << text << '"';
  }
}

TEST_F(NumberChecks, EditsFailOnlyWhenTheirCharacterStandsBeyond255) {
  const std::string ones255 = Repeated('1', 255);
  const std::string ones300 = Repeated('1', 300);
  // Found at position 255: still counted.
  EXPECT_EQ(AddDecimalComma(Repeated('1', 254) + "," + "11"), Repeated('1', 254) + ",11");
  EXPECT_EQ(ToggleSign("-" + ones300), ones300);
  // Not found at all: nothing to count, the edit is made.
  EXPECT_EQ(AddDecimalComma(ones300), ones300 + ",");
  EXPECT_EQ(ToggleSign(ones300), "-" + ones300);
  // Found beyond 255.
  EXPECT_EQ(Outcome([&] { return AddDecimalComma(ones255 + ","); }), kRangeCheck);
  EXPECT_EQ(Outcome([&] { return ToggleSign(ones255 + "-"); }), kRangeCheck);
  // ToggleExponentSign asks LacksDigits first, which counts the whole text.
  EXPECT_EQ(ToggleExponentSign(Repeated('1', 254) + "E"), Repeated('1', 254) + "E-");
  EXPECT_EQ(Outcome([&] { return ToggleExponentSign(ones255 + "E"); }), kRangeCheck);
  EXPECT_EQ(sink.Take(), std::vector<Box>{});
}

// Every row: IsBadNumberText, LacksDigits ("true"/"false"), the edits ("=" and the text),
// or an escaping failure, with the boxes in the order shown.
TEST_F(NumberChecks, ReferenceTable) {
  const std::map<std::string, std::function<std::string(const std::string&)>> functions = {
      {"IsBadNumberText", [](const std::string& t) { return IsBadNumberText(t) ? "true" : "false"; }},
      {"LacksDigits", [](const std::string& t) { return LacksDigits(t) ? "true" : "false"; }},
      {"AddDecimalComma", [](const std::string& t) { return "=" + AddDecimalComma(t); }},
      {"ToggleSign", [](const std::string& t) { return "=" + ToggleSign(t); }},
      {"ToggleExponentSign", [](const std::string& t) { return "=" + ToggleExponentSign(t); }},
  };
  for (const TsvRow& row : ReadTsv("checks.tsv")) {
    const auto function = functions.find(row.cells.at(0));
    ASSERT_NE(function, functions.end()) << "checks.tsv line " << row.line;
    const std::string input = UnescapeText(row.cells.at(1));
    const std::string& expected = row.cells.at(2);
    const std::string wanted = expected[0] == '=' ? "=" + UnescapeText(expected.substr(1)) : expected;
    EXPECT_EQ(Outcome([&] { return function->second(input); }), wanted) << "checks.tsv line " << row.line;
    EXPECT_EQ(sink.Take(), ParseBoxes(row.cells.at(3))) << "checks.tsv line " << row.line;
  }
}

// ---- Failure kinds, read through their common base ----

TEST(FailureKinds, NameAndMessageThroughTheBase) {
  const struct {
    std::function<void()> raise;
    const char* kind;
    std::string message;
  } cases[] = {
      {[] { throw EConvertError::ForText(" 1.5"); }, "EConvertError", "' 1.5' is not a valid floating point value"},
      {[] { throw EZeroDivide(); }, "EZeroDivide", "Floating point division by zero"},
      {[] { throw EOverflow(); }, "EOverflow", "Floating point overflow"},
      {[] { throw EInvalidOp(); }, "EInvalidOp", "Invalid floating point operation"},
      {[] { throw ERangeCheckError(); }, "ERangeError", "Range check error"},
      {[] { throw EIntOverflow(); }, "EIntOverflow", "Integer overflow"},
      {[] { throw ERangeError(Utf8ToCp1251("Результат = до фига")); }, "ERangeError",
       Utf8ToCp1251("Результат = до фига")},
      {[] { throw EPowerException(Utf8ToCp1251("Не могу подсчитать в уме")); }, "EPowerException",
       Utf8ToCp1251("Не могу подсчитать в уме")},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << c.kind << " not raised";
    } catch (const Exception& e) {
      EXPECT_EQ(e.ClassName(), c.kind);
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_STREQ(e.what(), c.message.c_str());
    }
  }
}

TEST(FailureKinds, RangeCheckAndTheCalculatorsOwnRangeErrorAreDifferentClasses) {
  EXPECT_THROW(throw ERangeCheckError(), ERangeCheckError);
  bool caughtAsOwn = false;
  try {
    throw ERangeCheckError();
  } catch (const ERangeError&) {
    caughtAsOwn = true;
  } catch (const Exception&) {
  }
  EXPECT_FALSE(caughtAsOwn);
}

}  // namespace
