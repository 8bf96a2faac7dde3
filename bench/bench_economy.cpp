// Costs of the economy's hot operations: the upgrade tabs price all four
// tracks every refresh, and every save writes and every start reads the profile.

#include <benchmark/benchmark.h>

#include "economy/clIdleManager.h"
#include "platform/Log.h"
#include "profile/clProfileManager.h"

namespace {

void BM_UpgradePriceEveryLevel(benchmark::State& state) {
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t level = 0; level < clIdleManager::cMAX_LEVEL; ++level) {
            sum += clIdleManager::GetUpgradeCostForLevel(level);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * clIdleManager::cMAX_LEVEL);
}
BENCHMARK(BM_UpgradePriceEveryLevel);

void BM_ProfileWriteThenRead(benchmark::State& state) {
    zx::Log::SetConsole(false);
    clProfileManagerDefs::clData data;
    data.pShop.pTokens = 123456789;
    data.pIdleData.strengthLevel = 42;
    for (auto _ : state) {
        const auto bytes = clProfileManager::mWriteData(data);
        clProfileManagerDefs::clData back;
        std::string error;
        benchmark::DoNotOptimize(clProfileManager::mReadData(bytes, back, &error));
        clProfileManager::mSanitizeData(back, 0);
        benchmark::DoNotOptimize(back.pShop.pTokens);
    }
}
BENCHMARK(BM_ProfileWriteThenRead);

}  // namespace
