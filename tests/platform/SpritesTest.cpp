#include <gtest/gtest.h>

#include <functional>

#include "platform/SpriteRenderer.h"

namespace {

float AlphaAt(const zx::Texture& t, float fx, float fy) {
    return t
        .GetPixel(static_cast<int>(fx * static_cast<float>(t.width() - 1)),
                  static_cast<int>(fy * static_cast<float>(t.height() - 1)))
        .a;
}

float InkShare(const zx::Texture& t) {
    int ink = 0;
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            ink += t.GetPixel(x, y).a > 0.5f ? 1 : 0;
        }
    }
    return static_cast<float>(ink) / static_cast<float>(t.width() * t.height());
}

TEST(Sprites, EveryIconHasInkAndClearCorners) {
    struct Case {
        const char* name;
        std::shared_ptr<zx::Texture> t;
        float minInk, maxInk;
    } cases[] = {
        {"circle", zx::Sprites::Circle(), 0.70f, 0.80f},  // pi / 4 of the square
        {"ring", zx::Sprites::Ring(0.2f), 0.20f, 0.35f},
        {"star", zx::Sprites::Star(), 0.15f, 0.45f},
        {"triangle", zx::Sprites::Triangle(), 0.30f, 0.45f},
        {"arrow", zx::Sprites::Arrow(), 0.20f, 0.45f},
        {"lock", zx::Sprites::Lock(), 0.25f, 0.55f},
        {"speaker on", zx::Sprites::Speaker(true), 0.15f, 0.45f},
        {"speaker off", zx::Sprites::Speaker(false), 0.12f, 0.45f},
        {"gear", zx::Sprites::Gear(), 0.25f, 0.60f},
        {"coin", zx::Sprites::Coin(), 0.70f, 0.80f},
    };
    for (const Case& c : cases) {
        float ink = InkShare(*c.t);
        EXPECT_GE(ink, c.minInk) << c.name;
        EXPECT_LE(ink, c.maxInk) << c.name;
        EXPECT_EQ(AlphaAt(*c.t, 0.0f, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(AlphaAt(*c.t, 1.0f, 1.0f), 0.0f) << c.name;
    }
    // The ring is hollow, the lock's shackle rises above its body, the off speaker has no arcs.
    EXPECT_EQ(AlphaAt(*zx::Sprites::Ring(0.2f), 0.5f, 0.5f), 0.0f);
    EXPECT_GT(AlphaAt(*zx::Sprites::Lock(), 0.30f, 0.30f), 0.5f);  // the shackle's left leg, above
    EXPECT_GT(AlphaAt(*zx::Sprites::Speaker(true), 0.86f, 0.5f), 0.5f);
    EXPECT_EQ(AlphaAt(*zx::Sprites::Speaker(false), 0.86f, 0.5f), 0.0f);
}

TEST(Sprites, APaintedSpriteHoldsPixelsOnlyWhileSomethingReadsThem) {
    int painted = 0;
    auto t = zx::Texture::Painted(8, 4, [&painted](zx::Texture& tex) {
        ++painted;
        tex.SetPixel(1, 2, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    });
    EXPECT_FALSE(t->holdsPixels()) << "nothing has read it yet (a headless run never does)";
    EXPECT_EQ(painted, 0);
    const uint64_t revision = t->revision();
    EXPECT_EQ(t->GetPixel(1, 2), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(t->GetPixel(0, 0), glm::vec4(0.0f));
    EXPECT_EQ(t->pixels().size(), 8u * 4u * 4u);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(t->revision(), revision) << "painting is no change the renderer must upload again";

    t->ReleasePixels();  // what the renderer does once the picture is on the GPU
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_EQ(t->GetPixel(1, 2), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(painted, 2);

    // A texture with pixels of its own keeps them: nothing could make them again.
    auto plain = zx::Texture::Create(2, 2, glm::vec4(1.0f));
    plain->ReleasePixels();
    EXPECT_TRUE(plain->holdsPixels());
    EXPECT_EQ(plain->GetPixel(1, 1), glm::vec4(1.0f));
    // The icons are painted this way, on first read.
    EXPECT_FALSE(
        zx::Sprites::RoundedRect(37, 11, 3, glm::vec4(1.0f), 0, glm::vec4(1.0f))->holdsPixels());
}

TEST(Sprites, RoundedRectHasRoundCornersAnOutlineAndIsCached) {
    const glm::vec4 fill{0.1f, 0.2f, 0.3f, 1.0f};
    const glm::vec4 edge{1.0f, 1.0f, 1.0f, 1.0f};
    auto t = zx::Sprites::RoundedRect(200, 100, 20, fill, 3, edge);
    EXPECT_EQ(t->width(), 200);
    EXPECT_EQ(t->height(), 100);
    EXPECT_EQ(t->GetPixel(0, 0).a, 0.0f);              // the corner is cut
    EXPECT_GT(t->GetPixel(100, 1).r, 0.9f);            // the outline on the top edge
    EXPECT_NEAR(t->GetPixel(100, 50).b, 0.3f, 0.01f);  // the fill inside
    EXPECT_EQ(zx::Sprites::RoundedRect(200, 100, 20, fill, 3, edge), t);
    EXPECT_NE(zx::Sprites::RoundedRect(200, 100, 10, fill, 3, edge), t);
}

}  // namespace
