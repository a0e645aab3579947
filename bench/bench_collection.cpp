#include "runtime/collection.h"

#include <benchmark/benchmark.h>

using vendora::Collection;

// Keyed look-up in a collection of the size the configuration collections reach.
static void BM_CollectionKeyLookup(benchmark::State &state)
{
    Collection<int> c;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i)
        c.Add(i, QStringLiteral("Key%1").arg(i));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Item(QStringLiteral("KEY%1").arg(i % n)));
        ++i;
    }
}
BENCHMARK(BM_CollectionKeyLookup)->Arg(10)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
