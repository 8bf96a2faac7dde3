#pragma once
// Shared pieces of the tests: a fixture that gives every case a fresh scene,
// a recording observer, and helpers that step the loop by hand with fixed times.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "core/Notification.h"
#include "core/NotificationBus.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Time.h"

namespace zxtest {

/// A fresh scene, empty registry and state, a temporary save folder, and the
/// log captured (so expected lines stay out of the output) for every case.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Steps `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    /// Steps until `seconds` of frame time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    std::filesystem::path saveDir;
};

/// Records every notification its object receives by name.
class RecordingObserver : public zx::Component {
public:
    std::vector<std::string> received;
    std::vector<Notification> notifications;
    void Record(const Notification& n) {
        received.push_back(n.name);
        notifications.push_back(n);
    }
};

/// A temporary folder removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace zxtest
