// FactorialText at counts from the last one in range upward. Every count from 1755 on
// ends in the same failure at the factor 1755, so the cost per call must stay flat past
// it, however large the count; "1754" (the largest factorial in range) is the yardstick.
//
//   build/bench/factorial_bench [--benchmark_min_time=0.5]

#include <benchmark/benchmark.h>

#include <string>

#include "core/failures.h"
#include "core/unary_functions.h"

namespace {

void FactorialTextOf(benchmark::State& state, const std::string& count) {
  std::size_t failures = 0;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(FactorialText(count));
    } catch (const ERangeError&) {
      ++failures;
    }
  }
  state.counters["failed"] = benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(FactorialTextOf, 1754, std::string("1754"));
BENCHMARK_CAPTURE(FactorialTextOf, 1755, std::string("1755"));
BENCHMARK_CAPTURE(FactorialTextOf, 1000000, std::string("1000000"));
BENCHMARK_CAPTURE(FactorialTextOf, 2147483647, std::string("2147483647"));

}  // namespace

BENCHMARK_MAIN();
