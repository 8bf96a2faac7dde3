// The menu layer under a dragging finger: one frame of 50 touch buttons and a
// 31-block carousel while the finger drags across the carousel.

#include <benchmark/benchmark.h>

#include <string>

#include "TestNotifications.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "menus/MenuTouch.h"
#include "menus/MenuView.h"
#include "menus/SwipeCarousel.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

// Builds a menu scene in world units, then drives it with a simulated finger in screen pixels. The
// finger goes down once before timing, and each timed iteration moves it and runs one frame, so
// the touch stays held throughout. Scene, input, registry and bus are process-wide state, so they
// are cleared before building; scene and input are reset again at the end.
void BuildMenu() {
    zx::Scene::Reset();
    zx::Input::Reset();
    zx::Input::SetDesktopDevice(false);
    GameRegistry::Clear();
    NotificationBus::instance = nullptr;
    zx::Scene& scene = zx::Scene::Get();

    zx::SceneObject* cam = scene.CreateObject("MenuCameraObject");
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    scene.BeginConstruction();
    auto* camera = cam->AddComponent<zx::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.12f;
    cam->AddComponent<MenuView>();
    scene.EndConstruction();

    // Ten rows of five buttons over the upper half of the screen.
    scene.BeginConstruction();
    for (int i = 0; i < 50; ++i) {
        zx::SceneObject* o = scene.CreateObject("button" + std::to_string(i));
        // The remainder picks the column and the quotient the row: button 49 lands at x 3.0, y
        // 4.6. Spacing exceeds the collider size both ways, so buttons never overlap.
        o->transform().SetPosition({-3.0f + 1.5f * static_cast<float>(i % 5),
                                    1.0f + 0.4f * static_cast<float>(i / 5), -6.0f});
        o->AddComponent<zx::BoxCollider2D>()->size = {1.2f, 0.3f};
        auto* button = o->AddComponent<MenuTouch>();
        button->touchEventsEnabled = true;
        button->touchDownNotification = TestNtf::NTF_BENCH_DOWN;
    }
    zx::SceneObject* row = scene.CreateObject("row");
    row->transform().SetPosition({0.0f, -2.5f, -5.0f});
    row->AddComponent<zx::BoxCollider2D>()->size = {7.68f, 3.0f};
    auto* swipe = row->AddComponent<SwipeCarousel>();
    swipe->blockSize = {2.0f, 2.0f};
    swipe->blockSpacing = {0.5f, 0.0f};
    scene.EndConstruction();
    // Blocks are appended only after their size and spacing are set and construction has ended.
    for (int i = 0; i < 31; ++i) {
        swipe->AppendBlock();
    }
}

void MenuFrameWhileDragging(benchmark::State& state) {
    zx::Log::BeginCapture();
    BuildMenu();
    zx::Input::BeginFrame();
    // An orthographic size of 5.12 is half the view height, so at 768 x 1024 one unit is 100
    // pixels. The row's centre at y -2.5 is then pixel 512 - 250 = 262, and x 384 is the middle.
    zx::Input::TouchDown(0, {384.0f, 262.0f});
    zx::Scene::Get().Frame(1.0f / 60.0f);
    float x = 384.0f;
    float dx = -6.0f;
    for (auto _ : state) {
        // Back and forth inside the carousel, so the finger never leaves it.
        x += dx;
        // The turn comes one step past the limit: from 384 in steps of 6, x reaches 54, flips, and
        // returns to 60, which no longer triggers. On the right it turns at 714.
        if (x < 60.0f || x > 708.0f) {
            dx = -dx;
        }
        zx::Input::BeginFrame();
        zx::Input::TouchMove(0, {x, 262.0f});
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(SwipeCarousel::swipeControlHasGrip);
    zx::Scene::Reset();
    zx::Input::Reset();
    // Restores the desktop setting that BuildMenu switched off, for benchmarks that run later.
    zx::Input::SetDesktopDevice(true);
    zx::Log::EndCapture();
}
BENCHMARK(MenuFrameWhileDragging);

}  // namespace
