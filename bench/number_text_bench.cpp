// FormatNumber and ParseNumber against the C library's own conversions on the same
// values and texts: snprintf("%.17Le") (the 18 digits FormatNumber starts from) and
// strtold (the same texts with a decimal point). After the usual table it prints the
// median cost per call of each pair and their ratio, for the mixed set and for each of
// its three kinds of value.
//
//   build/bench/number_text_bench [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

constexpr std::size_t kSetSize = 1024;  // a power of two: the index wraps with a mask

// The sets: 0 mixes a third of each kind below; 1 short decimals as a user types them
// ("-1234,56"); 2 values of the double range with 9 significant digits; 3 random bit
// patterns over the whole extended range (normal values).
enum ValueKind { kMixed, kTyped, kDoubleRange, kFullRange, kKinds };
const char* const kKindNames[kKinds] = {"mixed", "typed", "double range", "full range"};

long double MakeValue(ValueKind kind, std::mt19937_64& random) {
  switch (kind) {
    case kTyped: return static_cast<long double>(random() % 2000001) / 100.0L - 10000.0L;
    case kDoubleRange: {
      const long double mantissa = static_cast<long double>(random() % 1000000007) / 1000000007.0L;
      return mantissa * std::pow(10.0L, static_cast<int>(random() % 61) - 30);
    }
    default: {
      const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
      const unsigned exponent = 1 + random() % 0x7FFE;
      unsigned char bytes[sizeof(long double)] = {};
      std::memcpy(bytes, &significand, 8);
      bytes[8] = static_cast<unsigned char>(exponent & 0xFF);
      bytes[9] = static_cast<unsigned char>(exponent >> 8 | (random() & 1) << 7);
      long double value;
      std::memcpy(&value, bytes, sizeof value);
      return value;
    }
  }
}

struct Set {
  std::vector<long double> values;
  std::vector<std::string> commaTexts;  // FormatNumber's texts of the values
  std::vector<std::string> pointTexts;  // the same with a decimal point
};

const Set& SetOf(int kind) {
  static const std::array<Set, kKinds> sets = [] {
    std::array<Set, kKinds> out;
    std::mt19937_64 random(20240611);
    for (int k = 0; k < kKinds; ++k) {
      for (std::size_t i = 0; i < kSetSize; ++i) {
        const ValueKind made = k == kMixed ? static_cast<ValueKind>(kTyped + i % 3) : static_cast<ValueKind>(k);
        const long double value = MakeValue(made, random);
        std::string text = FormatNumber(value);
        out[k].values.push_back(value);
        out[k].commaTexts.push_back(text);
        std::replace(text.begin(), text.end(), ',', '.');
        out[k].pointTexts.push_back(text);
      }
    }
    return out;
  }();
  return sets[kind];
}

void BM_FormatNumber(benchmark::State& state) {
  const auto& values = SetOf(static_cast<int>(state.range(0))).values;
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = FormatNumber(values[i++ & (kSetSize - 1)]);
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_snprintf_17Le(benchmark::State& state) {
  const auto& values = SetOf(static_cast<int>(state.range(0))).values;
  std::size_t i = 0;
  char buffer[48];
  for (auto _ : state) {
    std::snprintf(buffer, sizeof buffer, "%.17Le", values[i++ & (kSetSize - 1)]);
    benchmark::DoNotOptimize(buffer);
  }
}

void BM_ParseNumber(benchmark::State& state) {
  const auto& texts = SetOf(static_cast<int>(state.range(0))).commaTexts;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseNumber(texts[i++ & (kSetSize - 1)]));
}

void BM_strtold(benchmark::State& state) {
  const auto& texts = SetOf(static_cast<int>(state.range(0))).pointTexts;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(texts[i++ & (kSetSize - 1)].c_str(), nullptr));
}

BENCHMARK(BM_FormatNumber)->DenseRange(kMixed, kFullRange);
BENCHMARK(BM_snprintf_17Le)->DenseRange(kMixed, kFullRange);
BENCHMARK(BM_ParseNumber)->DenseRange(kMixed, kFullRange);
BENCHMARK(BM_strtold)->DenseRange(kMixed, kFullRange);

// The usual console table; the nanoseconds per call of every repetition are kept for
// the ratios, which use the median of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a saved report stays plain text.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // GetAdjustedRealTime() is in the run's time unit, per iteration.
      const double nanoseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      if (run.run_type == Run::RT_Iteration) {
        samples_[run.run_name.str()].push_back(nanoseconds);
      } else if (run.aggregate_name == "median") {
        medians_[run.run_name.str()] = nanoseconds;  // --benchmark_report_aggregates_only
      }
    }
  }
  // 0 when the benchmark did not run.
  double MedianNanoseconds(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
    const auto found = samples_.find(name);
    if (found == samples_.end()) return 0;
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> samples_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const struct {
    const char* ours;
    const char* reference;
  } pairs[] = {{"BM_FormatNumber", "BM_snprintf_17Le"}, {"BM_ParseNumber", "BM_strtold"}};
  std::printf("\n%-16s %-13s %9s   %-17s %9s   %s\n", "median", "set", "ns/call", "reference", "ns/call", "ratio");
  for (const auto& pair : pairs) {
    for (int kind = 0; kind < kKinds; ++kind) {
      const std::string suffix = "/" + std::to_string(kind);
      const double ours = reporter.MedianNanoseconds(pair.ours + suffix);
      const double reference = reporter.MedianNanoseconds(pair.reference + suffix);
      if (ours == 0 || reference == 0) continue;
      std::printf("%-16s %-13s %9.1f   %-17s %9.1f   %.2f\n", pair.ours, kKindNames[kind], ours, pair.reference,
                  reference, ours / reference);
    }
  }
  std::fflush(stdout);
  return 0;
}
