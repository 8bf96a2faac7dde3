// Costs of the economy's hot operations: the upgrade tabs price all four
// tracks every refresh, and every save writes and every start reads the profile.

#include <benchmark/benchmark.h>

#include "economy/Economy.h"
#include "platform/Log.h"
#include "profile/ProfileManager.h"

namespace {

void BM_UpgradePriceEveryLevel(benchmark::State& state) {
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t level = 0; level < Economy::kMaxLevel; ++level) {
            sum += Economy::GetUpgradeCostForLevel(level);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Economy::kMaxLevel);
}
BENCHMARK(BM_UpgradePriceEveryLevel);

void BM_ProfileWriteThenRead(benchmark::State& state) {
    zx::Log::SetConsole(false);
    ProfileDefs::Data data;
    data.shop.tokens = 123456789;
    data.idleData.strengthLevel = 42;
    for (auto _ : state) {
        const auto bytes = ProfileManager::WriteData(data);
        ProfileDefs::Data back;
        std::string error;
        benchmark::DoNotOptimize(ProfileManager::ReadData(bytes, back, &error));
        ProfileManager::SanitizeData(back, 0);
        benchmark::DoNotOptimize(back.shop.tokens);
    }
}
BENCHMARK(BM_ProfileWriteThenRead);

}  // namespace
