/*
 * Resamples an image into a new buffer and moves that into the texture at the end. Scale checks
 * the sizes, fills a Job with source, ratios and target, cuts the result rows into bands and runs
 * PointScale or BilinearScale on each. The bands write separate rows of the shared buffer without
 * a lock; only their finish records go through the Job's mutex. After the joins the caller sorts
 * those records and stores them for LastRun.
 */
#include "util/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "platform/Log.h"

int TextureScale::coreCountOverride = 0;

namespace {

// Past this the result would not fit any texture the game can upload.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// A static inside a function is built on first call, so the lock and the store do not depend on
// the order in which globals are initialised.
std::mutex& LastRunMutex() {
    static std::mutex m;
    return m;
}

std::vector<TextureScale::BandRun>& LastRunStore() {
    static std::vector<TextureScale::BandRun> runs;
    return runs;
}

}  // namespace

TextureScale::Color TextureScale::ColorLerpUnclamped(const Color& c1, const Color& c2,
                                                     float value) {
    // The factor is not clamped: 0 gives c1, 1 gives c2, and values outside that range
    // extrapolate.
    return c1 + (c2 - c1) * value;
}

std::vector<TextureScale::ThreadData> TextureScale::Bands(int cores, int newHeight) {
    std::vector<ThreadData> bands;
    if (newHeight <= 0) {
        return bands;
    }
    // At most one band per row, so slice is at least 1 and no band is empty.
    cores = std::clamp(cores, 1, newHeight);
    // For 10 rows on 4 cores slice is 2, and the bands are [0, 2), [2, 4), [4, 6) and [6, 10).
    const int slice = newHeight / cores;
    for (int i = 0; i < cores - 1; ++i) {
        bands.emplace_back(i * slice, (i + 1) * slice);
    }
    bands.emplace_back((cores - 1) * slice, newHeight);
    return bands;
}

std::vector<TextureScale::BandRun> TextureScale::LastRun() {
    // The copy is taken under the lock, so a scaling that finishes meanwhile cannot change it
    // halfway.
    std::lock_guard<std::mutex> lock(LastRunMutex());
    return LastRunStore();
}

void TextureScale::Point(Texture& tex, int newWidth, int newHeight) {
    Scale(tex, newWidth, newHeight, false);
}

void TextureScale::Bilinear(Texture& tex, int newWidth, int newHeight) {
    Scale(tex, newWidth, newHeight, true);
}

void TextureScale::Scale(Texture& tex, int newWidth, int newHeight, bool bilinear) {
    // The samplers index the pixels by width and height, so a buffer of another size could be read
    // past its end.
    if (tex.width <= 0 || tex.height <= 0 ||
        tex.pixels.size() != static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height)) {
        zx::Log::Line("ERROR: clTextureScale: the texture's pixels do not match its size " +
                      std::to_string(tex.width) + " x " + std::to_string(tex.height) +
                      "; left as it is.");
        return;
    }
    // The product is formed in 64 bits, as 65536 x 65536 would overflow an int. The limit of 2^26
    // pixels equals 8192 x 8192.
    if (newWidth <= 0 || newHeight <= 0 ||
        static_cast<int64_t>(newWidth) * static_cast<int64_t>(newHeight) > kMaxPixels) {
        zx::Log::Line("ERROR: clTextureScale: cannot scale to " + std::to_string(newWidth) + " x " +
                      std::to_string(newHeight) + "; left as it is.");
        return;
    }
    Job job;
    // The Job only points at the source, so the texture must stay unchanged until the last band is
    // done.
    job.texColors = &tex.pixels;
    job.newColors.resize(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
    job.w = tex.width;
    job.h = tex.height;
    job.w2 = newWidth;
    // From 3 source columns to 4 result columns the ratio is 1 / (4 / 2) = 0.5, so the samples
    // fall at 0, 0.5, 1 and 1.5.
    if (bilinear) {
        // A single row or column has nothing to blend towards: it is sampled as it is.
        job.ratioX = tex.width > 1
                         ? 1.0f / (static_cast<float>(newWidth) / static_cast<float>(tex.width - 1))
                         : 0.0f;
        job.ratioY =
            tex.height > 1
                ? 1.0f / (static_cast<float>(newHeight) / static_cast<float>(tex.height - 1))
                : 0.0f;
    } else {
        // From 4 columns to 2 the ratio is 2, which picks source columns 0 and 2.
        job.ratioX = static_cast<float>(tex.width) / static_cast<float>(newWidth);
        job.ratioY = static_cast<float>(tex.height) / static_cast<float>(newHeight);
    }
    int cores = coreCountOverride > 0 ? coreCountOverride
                                      : static_cast<int>(std::thread::hardware_concurrency());
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    cores = 1;  // a page without threads scales on its own thread
#endif
    // hardware_concurrency may return 0 when the count is unknown; the lower bound turns that into
    // one core.
    cores = std::max(1, std::min(cores, newHeight));
    const std::vector<ThreadData> bands = Bands(cores, newHeight);
    auto run = bilinear ? &TextureScale::BilinearScale : &TextureScale::PointScale;
    std::vector<std::thread> workers;
    for (size_t i = 0; i + 1 < bands.size(); ++i) {
        // std::thread copies plain arguments, and a Job cannot be copied because of its mutex,
        // hence the reference wrappers. The vector of bands is const, so the referenced elements
        // stay in place.
        workers.emplace_back(run, std::cref(bands[i]), std::ref(job), false);
    }
    // newHeight is positive here, so there is at least one band and back() is valid.
    run(bands.back(), job, true);
    // The workers hold references to locals of this method, and the result is complete only after
    // the last join.
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Bands finish in any order; sorting by first row restores the band order.
    std::sort(job.runs.begin(), job.runs.end(),
              [](const BandRun& a, const BandRun& b) { return a.band.start < b.band.start; });
    {
        std::lock_guard<std::mutex> lock(LastRunMutex());
        // This store is shared by all scalings, so with two at once it keeps the records of
        // whichever gets here last.
        LastRunStore() = job.runs;
    }
    tex.width = newWidth;
    tex.height = newHeight;
    tex.pixels = std::move(job.newColors);
}

void TextureScale::PointScale(const ThreadData& data, Job& job, bool onCaller) {
    const std::vector<Color>& source = *job.texColors;
    for (int y = data.start; y < data.end; ++y) {
        // Row and column are found apart and kept inside the source: summed in
        // single precision they drift onto a neighbour pixel in large textures.
        const int row = std::min(static_cast<int>(job.ratioY * static_cast<float>(y)), job.h - 1);
        const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(job.w);
        // Result rows are w2 pixels long and source rows w, so the two offsets are computed
        // separately.
        const size_t out = static_cast<size_t>(y) * static_cast<size_t>(job.w2);
        for (int x = 0; x < job.w2; ++x) {
            const int column =
                std::min(static_cast<int>(job.ratioX * static_cast<float>(x)), job.w - 1);
            job.newColors[out + static_cast<size_t>(x)] =
                source[rowStart + static_cast<size_t>(column)];
        }
    }
    FinishBand(data, job, onCaller);
}

void TextureScale::BilinearScale(const ThreadData& data, Job& job, bool onCaller) {
    const std::vector<Color>& source = *job.texColors;
    auto at = [&](int x, int y) {
        return source[static_cast<size_t>(y) * static_cast<size_t>(job.w) + static_cast<size_t>(x)];
    };
    for (int y = data.start; y < data.end; ++y) {
        const float fy = job.ratioY * static_cast<float>(y);
        const int yFloor = std::min(static_cast<int>(std::floor(fy)), job.h - 1);
        // On the last row the neighbour is the row itself, which keeps the read inside the source;
        // columns are treated alike below.
        const int yNext = std::min(yFloor + 1, job.h - 1);
        const float yLerp = fy - static_cast<float>(yFloor);
        const size_t out = static_cast<size_t>(y) * static_cast<size_t>(job.w2);
        for (int x = 0; x < job.w2; ++x) {
            const float fx = job.ratioX * static_cast<float>(x);
            const int xFloor = std::min(static_cast<int>(std::floor(fx)), job.w - 1);
            const int xNext = std::min(xFloor + 1, job.w - 1);
            const float xLerp = fx - static_cast<float>(xFloor);
            // Blends along x in both rows first, then between the rows along y. With both factors
            // at 0.5 each of the four pixels weighs a quarter.
            const Color top = ColorLerpUnclamped(at(xFloor, yFloor), at(xNext, yFloor), xLerp);
            const Color bottom = ColorLerpUnclamped(at(xFloor, yNext), at(xNext, yNext), xLerp);
            job.newColors[out + static_cast<size_t>(x)] = ColorLerpUnclamped(top, bottom, yLerp);
        }
    }
    FinishBand(data, job, onCaller);
}

void TextureScale::FinishBand(const ThreadData& data, Job& job, bool onCaller) {
    // push_back may move the whole vector, so bands finishing together must take turns.
    std::lock_guard<std::mutex> lock(job.mutex);
    ++job.finishCount;
    job.runs.push_back({data, onCaller});
}
