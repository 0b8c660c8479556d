// The time one cost-12 bcrypt step takes: what hash_password, verify_password
// and store_os_password spend.
#include "services/protection/password_hash.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_BcryptHashCost12(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(corvanta::protection::bcrypt_hash_password("correct horse battery staple"));
}
BENCHMARK(BM_BcryptHashCost12)->Unit(benchmark::kMillisecond);

}
