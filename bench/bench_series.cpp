// The run series and the simulator's pictures: appending a row as the game
// does after each collect, reading a long series back and drawing it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/RunSeries.h"
#include "zxsim/SeriesCsv.h"
#include "zxsim/SeriesPlot.h"

namespace {

// Builds the whole CSV in memory from the shared header and row formatter, so parsing and drawing
// are timed without touching the disk. The rows depend on the run number alone, so repeated calls
// give the same text; 0 runs gives just the header line.
std::string LongSeries(int runs) {
    std::string text = std::string(RunSeries::kHeader) + "\n";
    for (int i = 1; i <= runs; ++i) {
        RunSeriesRow row;
        row.run = i;
        row.frames = 900 + i % 400;
        row.seconds = row.frames / 60.0;
        // A sawtooth on a rising line, so the curve has drops to draw: run 6 has 6000 + 30000 =
        // 36000, run 7 falls back to 7000.
        row.money = 1000LL * i + (i % 7) * 5000;
        row.earnings = 800LL * i;
        row.strength = i / 5;
        row.speed = i / 6;
        row.skipping = i / 4;
        row.offline = i / 8;
        row.targetLevel = i / 20;
        row.bestScore = 800 * i;
        row.hoarded = i % 30;
        row.hoardedTotal = 15LL * i;
        row.wanted = i % 6;
        text += RunSeries::FormatRow(row);
    }
    return text;
}

void BM_AppendSeriesRow(benchmark::State& state) {
    // The process id keeps two benchmark processes from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zx_bench_series_" + std::to_string(::getpid()) + ".csv");
    RunSeries::Open(path.string());
    RunSeriesRow row;
    row.money = 123456;
    // One file serves the whole loop, so it grows as rows are appended.
    for (auto _ : state) {
        ++row.run;
        benchmark::DoNotOptimize(RunSeries::Append(row));
    }
    RunSeries::Reset();
    std::filesystem::remove(path);
}
BENCHMARK(BM_AppendSeriesRow);

void BM_ParseSeries(benchmark::State& state) {
    const std::string text = LongSeries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(zxsim::ParseSeries(text));
    }
}
BENCHMARK(BM_ParseSeries)->Arg(1000);

void BM_RenderSeriesSvg(benchmark::State& state) {
    // Parsed before the loop, so the timing covers the drawing alone.
    const zxsim::Series series = zxsim::ParseSeries(LongSeries(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(zxsim::RenderSvg(series, "bench"));
    }
}
BENCHMARK(BM_RenderSeriesSvg)->Arg(1000);

}  // namespace
