#pragma once
// A menu camera, the menu manager with the real popup manager and the game's
// popup templates, and an observer of the result notification the tests pass.

#include <string>
#include <vector>

#include "TestNotifications.h"
#include "TestSupport.h"
#include "core/Notification.h"
#include "menus/MenuManager.h"
#include "platform/Camera.h"
#include "popups/PopupManager.h"

namespace zxtest {

/// Hears TestNtf::NTF_TEST_RESULT and notes whether the popup was still listed then.
class ResultObserver : public zx::Component {
public:
    std::vector<int32_t> results;
    std::vector<bool> popupStillListed;
    int32_t watchedId = -1;
    void OnTestResult(const Notification& n);
    const zx::MessageTable* GetMessageTable() const override;
};

class PopupTest : public SceneTest {
protected:
    static constexpr NotificationName kResult = TestNtf::NTF_TEST_RESULT;

    void SetUp() override;
    void TearDown() override;

    /// One frame in which `feed` sets this frame's input.
    template <class Feed>
    void FrameWith(Feed feed) {
        zx::Input::BeginFrame();
        feed();
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    /// A finger pressed and lifted on the world point, over two frames.
    void Tap(glm::vec2 world);
    /// The world point at the centre of an object.
    static glm::vec2 Centre(const zx::Component& c);

    zx::Camera* camera = nullptr;
    MenuManager* menus = nullptr;
    PopupManager* popups = nullptr;
    ResultObserver* observer = nullptr;
};

}  // namespace zxtest
