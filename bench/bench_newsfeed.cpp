// The newsfeed's work on the main thread: reading the trailer of a downloaded
// image and writing / reading the progress record. Both run once per start;
// they should stay far below a frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/BinaryWriter.h"
#include "services/NewsManager.h"

namespace {

std::vector<uint8_t> Image(size_t pictureBytes) {
    std::vector<uint8_t> out(pictureBytes, 0x5A);
    zx::BinaryWriter trailer;
    trailer.WriteString("  https://apps.example.com/app/other-game/id1234567890  ");
    trailer.WriteString("https://play.example.com/store/apps/details?id=com.example.game");
    std::vector<uint8_t> t = trailer.bytes();
    t.resize(NewsManager::kTrailerSize, 0);
    out.insert(out.end(), t.begin(), t.end());
    return out;
}

void BM_NewsfeedReadTrailer(benchmark::State& state) {
    std::vector<uint8_t> image = Image(static_cast<size_t>(state.range(0)));
    std::string itunes;
    std::string google;
    for (auto _ : state) {
        NewsManager::ReadTrailer(image, itunes, google);
        benchmark::DoNotOptimize(google.data());
    }
}
BENCHMARK(BM_NewsfeedReadTrailer)->Arg(64 * 1024)->Arg(2 * 1024 * 1024);

void BM_NewsfeedRecordRoundTrip(benchmark::State& state) {
    NewsManager::Data record;
    record.runCount = 1;
    record.itunesURL = "https://apps.example.com/app/other-game/id1234567890";
    record.googleURL = "https://play.example.com/store/apps/details?id=com.example.game";
    record.nfNumber = 3;
    for (auto _ : state) {
        std::vector<uint8_t> bytes = record.Write();
        NewsManager::Data back;
        benchmark::DoNotOptimize(back.Read(bytes));
        benchmark::DoNotOptimize(back.nfNumber);
    }
}
BENCHMARK(BM_NewsfeedRecordRoundTrip);

}  // namespace
