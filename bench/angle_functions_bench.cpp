// The core's sine, cosine and tangent (correctly rounded, the same on every system)
// against glibc's sinl, cosl and tanl, on the same arguments, and SinText against the
// same text steps around glibc's sinl. The arguments are those a user types: a few
// digits, in radians, up to some hundreds, and a few large ones.
//
//   build/bench/angle_functions_bench [--benchmark_min_time=0.5]

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/c_runtime.h"
#include "core/number_text.h"
#include "core/unary_functions.h"

namespace {

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = {"1",     "0,5", "2",     "3,14159", "30",        "45",
                                                 "60",    "90",  "-1,25", "100",     "123,456",   "-7",
                                                 "0,001", "1E6", "6,28",  "1,5707",  "12345,678", "1E18"};
  return texts;
}

const std::vector<long double>& Arguments() {
  static const std::vector<long double> arguments = [] {
    std::vector<long double> values;
    for (const std::string& text : Texts()) values.push_back(ParseNumber(text));
    return values;
  }();
  return arguments;
}

void Function(benchmark::State& state, long double (*function)(long double)) {
  const std::vector<long double>& arguments = Arguments();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(function(arguments[i]));
    if (++i == arguments.size()) i = 0;
  }
}

long double GlibcSin(long double x) { return sinl(x); }
long double GlibcCos(long double x) { return cosl(x); }
long double GlibcTan(long double x) { return tanl(x); }

BENCHMARK_CAPTURE(Function, core_sin, c_runtime::Sin);
BENCHMARK_CAPTURE(Function, glibc_sinl, GlibcSin);
BENCHMARK_CAPTURE(Function, core_cos, c_runtime::Cos);
BENCHMARK_CAPTURE(Function, glibc_cosl, GlibcCos);
BENCHMARK_CAPTURE(Function, core_tan, c_runtime::Tan);
BENCHMARK_CAPTURE(Function, glibc_tanl, GlibcTan);

// SinText in radians, and the yardstick: the same parse and format around glibc's sinl.
void SinTextOf(benchmark::State& state, bool core) {
  AngleInDegrees = false;
  const std::vector<std::string>& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(core ? SinText(texts[i]) : FormatNumber(sinl(ParseNumber(texts[i]))));
    if (++i == texts.size()) i = 0;
  }
}

BENCHMARK_CAPTURE(SinTextOf, SinText, true);
BENCHMARK_CAPTURE(SinTextOf, parse_sinl_format, false);

}  // namespace

BENCHMARK_MAIN();
