// One rendered frame of a busy scene at 768 x 1024: 1,000 low-poly meshes under
// the play camera, 200 sprites and 20 text lines under the menu camera (the
// arguments), and each part alone to see where the time goes.
// Runs through SDL's offscreen driver (llvmpipe here); skipped without a GL context.
// `median_ms` is the median wall time of a frame, `cpu_ms` the median CPU time
// all threads of the process spent on it.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/WindowBackend.h"

namespace {

// CPU time of every thread of the process (llvmpipe's drawing threads included): the work
// a frame costs, which a busy machine stretches much less than the wall time.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BuildBusyScene(int meshes, int sprites, int texts) {
    zx::Scene& scene = zx::Scene::Get();
    const int ui = 7;

    zx::SceneObject* camObj = scene.CreateObject("MainCamera");
    camObj->transform().SetLocalPosition({0.0f, 18.0f, -10.0f});
    camObj->transform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
    auto* cam = camObj->AddComponent<zx::Camera>();
    cam->cullingMask = ~(1 << ui);
    cam->farClipPlane = 400.0f;

    std::vector<std::shared_ptr<zx::Mesh>> models;
    for (int k = 0; k < 10; ++k) {
        zx::ModelBuilder b;
        glm::vec4 c{0.3f + 0.07f * static_cast<float>(k), 0.6f,
                    0.9f - 0.05f * static_cast<float>(k), 1.0f};
        b.Box(zx::ModelBuilder::TRS({0, 0.5f, 0}, {0, 0, 0}, {1.0f, 1.0f, 1.4f}), c);
        b.Cylinder(zx::ModelBuilder::TRS({0, 1.2f, 0}, {0, 0, 0}, {0.6f, 0.4f, 0.6f}), c * 0.8f, 8);
        b.Cone(zx::ModelBuilder::TRS({0, 1.8f, 0}, {0, 0, 0}, {0.5f, 0.8f, 0.5f}), c * 0.6f, 6 + k);
        models.push_back(b.Build());
    }
    for (int i = 0; i < meshes; ++i) {
        zx::SceneObject* o = scene.CreateObject("Thing");
        o->transform().SetLocalPosition(
            {-24.0f + 2.0f * static_cast<float>(i % 25), 0.0f, 2.5f * static_cast<float>(i / 25)});
        o->transform().SetLocalEulerAngles({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
        auto* r = o->AddComponent<zx::MeshRenderer>();
        r->mesh = models[static_cast<size_t>(i) % models.size()];
    }

    zx::SceneObject* menuObj = scene.CreateObject("MenuCamera");
    menuObj->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* menu = menuObj->AddComponent<zx::Camera>();
    menu->orthographic = true;
    menu->orthographicSize = 5.12f;
    menu->depth = 1.0f;
    menu->clearFlags = zx::Camera::ClearFlags::DepthOnly;
    menu->cullingMask = 1 << ui;
    std::shared_ptr<zx::Texture> icons[] = {zx::Sprites::Circle(), zx::Sprites::Star(),
                                            zx::Sprites::Coin(),
                                            zx::Sprites::RoundedRect(96, 96, 20)};
    for (int i = 0; i < sprites; ++i) {
        zx::SceneObject* o = scene.CreateObject("Sprite");
        o->layer = ui;
        o->transform().SetLocalPosition({-3.6f + 0.4f * static_cast<float>(i % 20),
                                         -4.8f + 0.5f * static_cast<float>(i / 20),
                                         static_cast<float>(i % 7) * 0.1f});
        auto* s = o->AddComponent<zx::SpriteRenderer>();
        s->sprite = icons[i % 4];
        s->size = {0.35f, 0.35f};
        s->color = {1.0f, 1.0f, 1.0f, 0.8f};
    }
    for (int i = 0; i < texts; ++i) {
        zx::SceneObject* o = scene.CreateObject("Text");
        o->layer = ui;
        o->transform().SetLocalPosition({0.0f, 4.8f - 0.48f * static_cast<float>(i), -0.5f});
        auto* t = o->AddComponent<zx::TextMesh>();
        t->text = "Line " + std::to_string(i) + ": 12,345K hoarded, profit 67,890K";
        t->fontSize = 20 + i;
        t->anchor = zx::TextAnchor::MiddleCenter;
        t->alignment = zx::TextAlignment::Center;
    }
}

void BM_RenderBusyFrame(benchmark::State& state) {
    zx::Log::SetConsole(false);
    std::string error;
    std::unique_ptr<zx::Backend> backend = zx::MakeWindowBackend(zx::WindowOptions{true}, &error);
    if (!backend || !backend->Start(&error)) {
        state.SkipWithError(("no OpenGL ES context: " + error).c_str());
        return;
    }
    zx::Scene::Reset();
    backend->PollEvents();  // puts the renderer on the fresh scene
    BuildBusyScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                   static_cast<int>(state.range(2)));
    for (int i = 0; i < 5; ++i) {  // uploads and the glyph atlas happen here
        zx::Scene::Get().Frame(1.0f / 60.0f);
        backend->EndFrame();
    }
    std::vector<double> ms, cpu;
    for (auto _ : state) {
        const double c0 = ProcessCpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        zx::Scene::Get().Frame(1.0f / 60.0f);
        // Showing the frame belongs to its cost: llvmpipe would otherwise do the
        // window copy inside the next frame's wait and charge it there.
        backend->EndFrame();
        glFinish();  // llvmpipe draws when flushed: wait for the pixels
        auto t1 = std::chrono::steady_clock::now();
        cpu.push_back((ProcessCpuSeconds() - c0) * 1000.0);
        double elapsed = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["cpu_ms"] = cpu[cpu.size() / 2];
    }
    zx::Scene::Reset();
    backend.reset();
}
BENCHMARK(BM_RenderBusyFrame)
    ->Args({1000, 200, 20})
    ->Args({1000, 0, 0})
    ->Args({0, 200, 0})
    ->Args({0, 0, 20})
    ->Args({0, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
