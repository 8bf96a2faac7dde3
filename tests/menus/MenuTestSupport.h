#pragma once
// Menu space for the menu tests: an orthographic menu camera of size 5.12 at
// z -10 (one unit = 100 virtual pixels, origin at the screen centre), frames
// stepped by hand with the input fed between BeginFrame and the frame, and an
// observer that records the notifications the tests post.

#include <functional>
#include <string>
#include <vector>

#include "TestNotifications.h"
#include "TestSupport.h"
#include "menus/MenuView.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Scene.h"

namespace zxtest {

/// Records the handful of notification names the menu tests use.
class MenuRecorder : public RecordingObserver {
public:
    static constexpr NotificationName kNames[] = {TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP,
                                                  TestNtf::NTF_TEST_ARRIVED};
    void Watch() {
        for (NotificationName name : kNames) {
            NotificationBus::AddObserver(this, name);
        }
    }
    const zx::MessageTable* GetMessageTable() const override {
        static const zx::MessageTable table = MakeNotificationTable<MenuRecorder>(
            nullptr, {{TestNtf::NTF_TEST_DOWN, &MenuRecorder::Record},
                      {TestNtf::NTF_TEST_UP, &MenuRecorder::Record},
                      {TestNtf::NTF_TEST_ARRIVED, &MenuRecorder::Record}});
        return &table;
    }
};

class MenuTest : public SceneTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        SceneTest::SetUp();
        zx::Input::SetDesktopDevice(true);
        zx::SceneObject* cam = zx::Scene::Get().CreateObject("MenuCameraObject");
        cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
        Construct([&] {
            camera = cam->AddComponent<zx::Camera>();
            camera->orthographic = true;
            camera->orthographicSize = 5.12f;
            cam->AddComponent<MenuView>();
        });
        recorder = zx::Scene::Get().CreateObject("recorder")->AddComponent<MenuRecorder>();
        recorder->Watch();
    }

    void TearDown() override {
        // The device kind survives Input::Reset; leave the desktop default behind.
        zx::Input::SetDesktopDevice(true);
        SceneTest::TearDown();
    }

    /// Builds like a template does: components wake only after `build` has set them up.
    static void Construct(const std::function<void()>& build) {
        zx::Scene::Get().BeginConstruction();
        build();
        zx::Scene::Get().EndConstruction();
    }

    /// One frame; `feed` sets this frame's input.
    void Frame(const std::function<void()>& feed = {}, float dt = kDt) {
        zx::Input::BeginFrame();
        if (feed) {
            feed();
        }
        zx::Scene::Get().Frame(dt);
    }

    /// The virtual-screen pixel over a menu-space point.
    static glm::vec2 ScreenOf(glm::vec2 world) {
        return {384.0f + world.x * 100.0f, 512.0f + world.y * 100.0f};
    }

    /// A box collider object at a menu-space position.
    static zx::SceneObject* Box(const std::string& name, glm::vec3 at, glm::vec2 size) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<zx::BoxCollider2D>()->size = size;
        return o;
    }

    zx::Camera* camera = nullptr;
    MenuRecorder* recorder = nullptr;
};

}  // namespace zxtest
