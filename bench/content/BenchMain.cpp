// The one main of the content benchmarks; each *_bench.cpp of this folder registers its own.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
