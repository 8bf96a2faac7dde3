#pragma once
// Resizes a texture in place by nearest-pixel or bilinear sampling, spreading
// the rows of the result over the processor's cores: worker threads take the
// first bands, the calling thread the last one, and the caller waits for all.
//
// The texture is an image buffer of RGBA float colours, rows from the bottom
// row up, left to right. Each scaling keeps its state to itself, so two
// scalings may run at the same time on different textures.

#include <cstdint>
#include <mutex>
#include <vector>

#include <glm/vec4.hpp>

class TextureScale {
public:
    using Color = glm::vec4;

    struct Texture {
        int width = 0;
        int height = 0;
        std::vector<Color> pixels;  ///< width x height, bottom row first
    };

    /// A band of result rows [start, end).
    class ThreadData {
    public:
        ThreadData(int aStart, int aEnd) : start(aStart), end(aEnd) {}
        int start;
        int end;
        bool operator==(const ThreadData&) const = default;
    };

    /// One band of the last scaling and whether the calling thread ran it.
    struct BandRun {
        ThreadData band;
        bool onCaller;
    };

    TextureScale() = delete;

    static void Point(Texture& tex, int newWidth, int newHeight);
    static void Bilinear(Texture& tex, int newWidth, int newHeight);
    static Color ColorLerpUnclamped(const Color& c1, const Color& c2, float value);

    /// The row bands for `cores` workers over `newHeight` rows; the last band
    /// takes the rows left over and runs on the caller.
    static std::vector<ThreadData> Bands(int cores, int newHeight);
    /// Cores to use; 0 asks the processor. Tests set it.
    static int coreCountOverride;
    /// The bands of the last finished scaling, in band order.
    static std::vector<BandRun> LastRun();

private:
    struct Job {
        const std::vector<Color>* texColors = nullptr;
        std::vector<Color> newColors;
        int w = 0;
        int h = 0;
        float ratioX = 0.0f;
        float ratioY = 0.0f;
        int w2 = 0;
        int finishCount = 0;
        std::mutex mutex;
        std::vector<BandRun> runs;
    };
    static void Scale(Texture& tex, int newWidth, int newHeight, bool bilinear);
    static void PointScale(const ThreadData& data, Job& job, bool onCaller);
    static void BilinearScale(const ThreadData& data, Job& job, bool onCaller);
    static void FinishBand(const ThreadData& data, Job& job, bool onCaller);
};
