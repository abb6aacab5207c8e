// The pieces of the C run time that the core's results depend on (core/c_runtime.h),
// and the x87 precision the core computes at. Built for Linux and for Windows: on Linux
// the core's own functions (c_runtime::portable) are also held against glibc's.

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/c_runtime.h"
#include "core/failures.h"
#include "core/number_text.h"
#include "core/operations.h"
#include "core/unary_functions.h"
#include "tests/core/bare_thread.h"
#include "tests/core/core_test_support.h"

namespace {

using namespace core_test;

// A seeded sample of extended arguments, uniform in [-limit, limit], with all 64 bits of
// the significand filled.
std::vector<long double> Sample(double limit, int count, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> uniform(-limit, limit);
  std::vector<long double> values;
  for (int i = 0; i < count; ++i) {
    const long double jitter = 1.0L + static_cast<long double>(random() >> 11) * 0x1p-64L;
    values.push_back(static_cast<long double>(uniform(random)) * jitter);
  }
  return values;
}

// ---- Results known from mathematics ----

// Sine, cosine and tangent texts of arguments in radians, far from where the x87's own
// reduction by a 66-bit pi is right: large arguments, and just off pi/2, pi and 2 pi.
// Expected texts: the exact function of the extended argument, to 20000 bits, written by
// FormatNumber's rule.
struct AngleRow {
  const char* argument;
  const char* sine;
  const char* cosine;
  const char* tangent;
};
const AngleRow kAngleRows[] = {
    {"3,14159265358979", "3,23846172363808E-15", "-1", "-3,23846172363808E-15"},
    {"6,28318530717959", "3,52289002999215E-15", "1", "3,52289002999215E-15"},
    {"1,5707963267949", "1", "-3,38078429703236E-15", "-295789353043847"},
    {"-75000000000", "0,626956505046589", "0,779054260484959", "0,804766159235572"},
    {"1E18", "-0,992969320740405", "0,118371990218711", "-8,38854968059369"},
    {"9,22337203685478E18", "0,450385056088314", "-0,892834419840726", "-0,504444100809486"},
    {"1E19", "-0,92706316604865", "-0,374905169550718", "2,47279376584653"},
    {"1E22", "-0,852200849767189", "0,523214785395139", "-1,6287782256069"},
    {"-1E100", "0,897545575872918", "-0,440921692855945", "-2,03561219693983"},
    {"1E300", "0,708025844329196", "-0,706186521934488", "-1,0026045843946"},
    {"1E4000", "0,565887940966851", "0,824482163705376", "0,686355588850638"},
};

TEST(AngleFunctions, MatchTheMathematicsFarFromSmallArguments) {
  RecordingSink sink;
  AngleInDegrees = false;
  for (const AngleRow& row : kAngleRows) {
    EXPECT_EQ(SinText(row.argument), row.sine) << "sin " << row.argument;
    EXPECT_EQ(CosText(row.argument), row.cosine) << "cos " << row.argument;
    EXPECT_EQ(TgText(row.argument), row.tangent) << "tg " << row.argument;
  }
  EXPECT_TRUE(sink.boxes.empty());
}

// ---- Correctly rounded sine, cosine and tangent ----

// Arguments and the extended value nearest the exact result (worked out with 300 bits
// beyond the argument's own exponent and rounded to nearest), 20 hex digits each. The
// first rows of each function are those whose exact value lies closest to the midpoint
// of two neighbours among 574 000 random arguments (within 5e-7 to 1.5e-5 of a unit):
// less accurate kernels round some of them the wrong way.
struct RoundingRow {
  long double (*function)(long double);
  const char* argument;
  const char* nearest;
};
const RoundingRow kRoundingRows[] = {
    // sin: the hardest to round, then results that glibc misses by one unit.
    {c_runtime::Sin, "3FE49C58002980E70B2D", "3FE49C58002980E70A91"},
    {c_runtime::Sin, "4001961F4AED401A6807", "BFFEFFF17462C0834003"},
    {c_runtime::Sin, "C037AD2A23B19CA78059", "BFF9A4AC70273001A194"},
    {c_runtime::Sin, "DA01F9F060B8C76B4E67", "3FFED9CA2258FB551E5E"},
    {c_runtime::Sin, "BFE4D33B48EA17A7CC00", "BFE4D33B48EA17A7CA81"},
    {c_runtime::Sin, "4000BEC07CB09D24B007", "3FFCA43F746A25C827F2"},
    {c_runtime::Sin, "3FFDD183E7C42741E400", "3FFDCBB77A75A20339FB"},
    {c_runtime::Sin, "BFFCFC2C1D5D4F3F7DB1", "BFFCF9A196EEAB65AE9B"},
    {c_runtime::Sin, "C03199B5B9D0712D4BA8", "BFF3AA1C3FCF455A880C"},
    {c_runtime::Sin, "401EBC03BC56C2B22000", "3FF9CBE62080B7594F9C"},
    {c_runtime::Sin, "641CF0C540DB1D44E2FD", "3FFAFE4505A4763F538C"},
    {c_runtime::Sin, "D5B3B48CC808F13D7A4E", "BFFAF22AD7B519271182"},
    // cos: the hardest to round, then results that glibc misses by one unit.
    {c_runtime::Cos, "C0398F49A0C0E012D364", "3FFEFFCBCF5ADB322F12"},
    {c_runtime::Cos, "4000B00FEACB1BC68BF0", "BFFEECB75A186959D17C"},
    {c_runtime::Cos, "4016AA7653A3D39EC000", "BFFEBEC26A47A550EBCB"},
    {c_runtime::Cos, "400BA38DE6861EB70400", "3FFEFCE63483F74D4789"},
    {c_runtime::Cos, "3FFFE0BF1DBEAD763FEB", "BFFCBC65C6A2364DC4F9"},
    {c_runtime::Cos, "D9A6B5BD842CDF6DF4FA", "3FFBFE09604BE66797BE"},
    {c_runtime::Cos, "3FFC91AED849F4CB751C", "3FFEFD69E1ECA28E7D6F"},
    {c_runtime::Cos, "3FFBECF33AC68B6CC402", "3FFEFE49DA7DA219F3D1"},
    {c_runtime::Cos, "4001F91062F8EF1A66FE", "3FFB90BCAAA146A25F4C"},
    {c_runtime::Cos, "C001FE8DA00CA2003BC6", "BFFBCE1A38D5CF911552"},
    {c_runtime::Cos, "DA30DAE9C2A115B0F97D", "BFF9AB657DBD0E6368C3"},
    {c_runtime::Cos, "52C4C0047A18BAC4CC33", "3FF9A94AD3A539A75CB4"},
    // tan: the hardest to round, then results that glibc misses by one unit.
    {c_runtime::Tan, "4001A77FBF2D3839885B", "BFFFDE8BE50EB9BEE556"},
    {c_runtime::Tan, "401D96C8548A5DD05400", "BFFEA4FFB98C8EFC6D18"},
    {c_runtime::Tan, "C001E78026FA912F9D0E", "BFFFB3736A2103D51B33"},
    {c_runtime::Tan, "C040E43961F76B30A0D9", "4003C2DAB7EEA34DA122"},
    {c_runtime::Tan, "C026A5F85930FA1A23D9", "BFE5BDD289396427D96D"},
    {c_runtime::Tan, "4002CBF456BB226EE51C", "3FFCBB2A257E558FF3D4"},
    {c_runtime::Tan, "3FFEFCCA8FD721412E74", "3FFFC1F513F75C7DB11F"},
    {c_runtime::Tan, "BFFEAA9EB722C872BFC2", "BFFEC95B30129678EFB9"},
    {c_runtime::Tan, "C00DA22C259C5D6A7B07", "402ECF5C3CAB7F2F1102"},
    {c_runtime::Tan, "C03686BAB15BBB3B5E22", "3FFFF551C45D7A7E608F"},
    {c_runtime::Tan, "40419C97EB31F5385C1A", "3FFFE19AE1E8217D74CB"},
    {c_runtime::Tan, "4D979BB81C86C47D1589", "BFFFF3C852E01350D023"},
    {c_runtime::Tan, "C00187761E4E12653D22", "BFFFF65573A0F1F07EBB"},  // glibc's two units off
    // Beside a pole, where the reduced argument's second part counts; -0 keeps its sign.
    {c_runtime::Tan, "3FFFC90FDAA22168C223", "4039E684B13B5B4F2273"},
    {c_runtime::Sin, "80000000000000000000", "80000000000000000000"},
    {c_runtime::Tan, "80000000000000000000", "80000000000000000000"},
    {c_runtime::Cos, "80000000000000000000", "3FFF8000000000000000"},
};

TEST(AngleFunctions, GiveTheNearestExtendedValue) {
  for (const RoundingRow& row : kRoundingRows) {
    const long double x = ExtendedFromBits(row.argument);
    EXPECT_EQ(BitsOf(row.function(x)), row.nearest) << "of " << row.argument;
  }
}

// ---- The core's own functions against glibc's ----

#if defined(__GLIBC__)

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// The distance of two finite values in units of the last place: the 80-bit patterns,
// the integer bit dropped, count the values of one sign in order.
long double UlpDistance(long double a, long double b) {
  auto key = [](long double v) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &v, 10);
    std::uint64_t significand;
    std::memcpy(&significand, bytes, 8);
    const unsigned exponent = (bytes[8] | (unsigned(bytes[9]) << 8)) & 0x7FFF;
    const __int128 magnitude = (static_cast<__int128>(exponent) << 63) | (significand & ~(std::uint64_t{1} << 63));
    return std::signbit(v) ? -magnitude : magnitude;
  };
  const __int128 distance = key(a) - key(b);
  return static_cast<long double>(distance < 0 ? -distance : distance);
}

// The extended values nearest k * pi/2, and the values some units of the last place away
// on either side: where the reduction cancels most.
std::vector<long double> NearMultiplesOfHalfPi() {
  std::vector<long double> values;
  const long double halfPi = 1.57079632679489661923132169163975144L;
  for (long double k : {1.0L, 2.0L, 3.0L, 4.0L, 7.0L, 100.0L, 355.0L, 1e6L, 6381956970095103.0L, 1e15L}) {
    const long double nearest = k * halfPi;
    long double value = nearest;
    for (int i = 0; i < 20; ++i) value = std::nextafter(value, -INFINITY);
    for (int i = 0; i < 40; ++i) {
      values.push_back(value);
      values.push_back(-value);
      value = std::nextafter(value, INFINITY);
    }
  }
  return values;
}

constexpr int kReportedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

// The value and the flags it raised, from cleared flags.
struct Outcome {
  long double value;
  int flags;
};
Outcome RunFromClearFlags(const std::function<long double(long double)>& f, long double x) {
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile long double result = f(x);
  Outcome outcome{result, std::fetestexcept(kReportedFlags)};
  std::feclearexcept(FE_ALL_EXCEPT);
  return outcome;
}

TEST(PortableFunctions, ExpIsGlibcsBitForBitWithItsFlags) {
  std::vector<long double> arguments = Sample(12000, 100000, 1);
  for (long double x : Sample(2, 50000, 2)) arguments.push_back(x);
  for (long double x : Sample(1e-15, 20000, 3)) arguments.push_back(x);
  // The edges of the range, the saturation from 2^15 on, and below 2^-67.
  for (long double x :
       {0.0L,      -0.0L,     1.0L,      -1.0L,     11356.5L, 11356.6L,  11357.0L, -11355.0L,    -11355.2L,
        -11400.0L, -11432.0L, -11433.0L, -11500.0L, 32767.0L, 32768.0L,  1e5L,     -1e5L,        1e300L,
        -1e300L,   LDBL_MAX,  -LDBL_MAX, 0x1p-67L,  0x1p-68L, -0x1p-70L, LDBL_MIN, LDBL_TRUE_MIN}) {
    arguments.push_back(x);
  }
  int differing = 0;
  for (long double x : arguments) {
    const Outcome expected = RunFromClearFlags([](long double v) { return expl(v); }, x);
    const Outcome actual = RunFromClearFlags(c_runtime::portable::Exp, x);
    if (!SameBits(expected.value, actual.value) || expected.flags != actual.flags) {
      if (++differing <= 10) {
        ADD_FAILURE() << "exp of " << BitsOf(x) << ": glibc " << BitsOf(expected.value) << " flags 0x" << std::hex
                      << expected.flags << ", ours " << BitsOf(actual.value) << " flags 0x" << actual.flags;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "of " << arguments.size();
}

TEST(PortableFunctions, SinCosTanWithinAUnitOfGlibcs) {
  // glibc's results miss the nearest value in about three results of a hundred (the
  // tangent's in about ten, by two units in some); over the whole range the two agree
  // otherwise.
  struct Function {
    const char* name;
    long double (*glibc)(long double);
    long double (*ours)(long double);
    long double units;       // the largest distance
    double sameBitsAtLeast;  // the share of results equal to the bit
  };
  const Function functions[] = {
      {"sin", sinl, c_runtime::portable::Sin, 1, 0.95},
      {"cos", cosl, c_runtime::portable::Cos, 1, 0.95},
      {"tan", tanl, c_runtime::portable::Tan, 2, 0.85},
  };
  for (const Function& f : functions) {
    int count = 0;
    int sameBits = 0;
    for (double limit : {1.0, 10.0, 1e6, 1e18, 1e300}) {
      for (long double x : Sample(limit, 20000, 4)) {
        const long double expected = f.glibc(x);
        const long double actual = f.ours(x);
        ASSERT_LE(UlpDistance(expected, actual), f.units)
            << f.name << " of " << BitsOf(x) << ": glibc " << BitsOf(expected) << ", ours " << BitsOf(actual);
        ++count;
        if (SameBits(expected, actual)) ++sameBits;
      }
    }
    EXPECT_GE(sameBits, f.sameBitsAtLeast * count) << f.name;
  }
}

TEST(PortableFunctions, SinCosTanWithinAUnitOfGlibcsNearTheMultiplesOfHalfPi) {
  // Where the reduction cancels most (the x87's own reduction is wrong in every digit
  // there); right at the multiples, where the sine or cosine is tiny, both agree to the
  // bit (the tangent beside its poles is glibc's -1 over the rounded reduced argument,
  // off in some results).
  int tinyResults = 0;
  for (long double x : NearMultiplesOfHalfPi()) {
    using Function = long double (*)(long double);
    const std::pair<Function, Function> functions[] = {{sinl, c_runtime::portable::Sin},
                                                       {cosl, c_runtime::portable::Cos}};
    for (const auto& [glibc, ours] : functions) {
      const long double expected = glibc(x);
      ASSERT_LE(UlpDistance(expected, ours(x)), 1) << "of " << BitsOf(x);
      if (std::fabs(expected) < 1e-10L) {
        ++tinyResults;
        EXPECT_EQ(BitsOf(ours(x)), BitsOf(expected)) << "of " << BitsOf(x);
      }
    }
    ASSERT_LE(UlpDistance(tanl(x), c_runtime::portable::Tan(x)), 2) << "tan of " << BitsOf(x);
  }
  EXPECT_GT(tinyResults, 100);
}

#endif  // __GLIBC__

TEST(PortableFunctions, ReductionLeavesAtMostAQuarterPi) {
  for (double limit : {10.0, 1e10, 1e300}) {
    for (long double x : Sample(limit, 2000, 5)) {
      long double hi, lo;
      const int quadrant = c_runtime::portable::ReduceByHalfPi(x, hi, lo);
      EXPECT_LE(std::fabs(hi), 0.78539816339744830963L) << BitsOf(x);
      EXPECT_GE(quadrant, 0);
      EXPECT_LE(quadrant, 3);
      EXPECT_LT(std::fabs(lo), std::fabs(hi) * 0x1p-63L) << "lo below a unit of hi, for " << BitsOf(x);
    }
  }
}

// ---- Extended precision, whatever the thread's setting ----

void SetPrecisionControl(unsigned short bits) {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>((control & ~0x300) | bits);
  asm volatile("fldcw %0" : : "m"(control));
}
unsigned short PrecisionControl() {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control & 0x300;
}
constexpr unsigned short kDoublePrecision = 0x200;
constexpr unsigned short kExtendedPrecision = 0x300;

// Results of the core whose last bits depend on the precision of the x87 arithmetic.
std::vector<std::string> PrecisionSensitiveResults() {
  RecordingSink sink;
  AngleInDegrees = false;
  bool flag = false;
  std::vector<std::string> results = {
      BitsOf(ApplyOperator('/', flag, 1.0L, 3.0L)),
      BitsOf(ApplyOperator('*', flag, 1.1L, 1.3L)),
      BitsOf(ApplyOperator('%', flag, 7.0L, 3.0L)),
      BitsOf(RaisePower(2.0, 0.5)),
      BitsOf(RaisePower(13098.385437681825, 14.094474820171385)),
      BitsOf(Factorial(30)),
      RootText("2"),
      SquareText("1,1"),
      ReciprocalText("3"),
      LnText("3"),
      LgText("7"),
      SinText("1"),
      CosText("1E22"),
      TgText("0,5"),
      CtgText("0,5"),
  };
  AngleInDegrees = true;
  results.push_back(SinText("1"));
  AngleInDegrees = false;
  return results;
}

TEST(ExtendedPrecision, HoldsInAThreadWhoseX87RunsAtDoublePrecision) {
  // A thread made by CreateThread on Windows starts at 53-bit precision.
  const std::vector<std::string> extended = PrecisionSensitiveResults();
  SetPrecisionControl(kDoublePrecision);
  const std::vector<std::string> underDouble = PrecisionSensitiveResults();
  const unsigned short after = PrecisionControl();
  SetPrecisionControl(kExtendedPrecision);
  EXPECT_EQ(underDouble, extended);
  EXPECT_EQ(after, kDoublePrecision) << "the caller's precision comes back";
}

TEST(ExtendedPrecision, HoldsInABareThread) {
  const std::vector<std::string> extended = PrecisionSensitiveResults();
  struct Run {
    std::vector<std::string> results;
    unsigned short precisionAtStart = 0;
  } run;
  RunOnBareThread(
      [](void* argument) {
        Run& r = *static_cast<Run*>(argument);
        r.precisionAtStart = PrecisionControl();
        r.results = PrecisionSensitiveResults();
      },
      &run);
#if defined(_WIN32)
  EXPECT_EQ(run.precisionAtStart, kDoublePrecision) << "CreateThread's threads start at 53 bits";
#endif
  EXPECT_EQ(run.results, extended);
}

}  // namespace
