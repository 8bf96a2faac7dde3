#include "menus/MenuView.h"

#include <cmath>
#include <vector>

#include "core/GameRegistry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "run/CraftCamera.h"

bool MenuView::isIphoneX = false;
float MenuView::designSize = MenuView::kDesignHalfHeight;

namespace {

struct NotchRule {
    float minAspect;
    float maxAspect;
    float orthographicSize;
    const char* logLine;
};

// Tested in order; a later match overrides an earlier one.
constexpr NotchRule kNotchRules[] = {
    {0.45f, 0.5f, 5.6f, "iPhone X[0] detected"},
    {0.467f, 0.499f, 5.7f, "iPhone X[1] detected"},
    {0.5f, 0.51f, 5.6f, "iPhone X[2] detected"},
};

/// The shape the editor's size was set for.
constexpr float kDesignAspect =
    static_cast<float>(zx::Screen::kWidth) / static_cast<float>(zx::Screen::kDesignHeight);

}  // namespace

void MenuView::Awake() {
    ownTransform = &transform();
    camera = gameObject().GetComponent<zx::Camera>();
    if (!camera) {
        zx::Log::Line("ERROR: clMenuCamera needs a camera on " + gameObject().name());
    }
    gameObject().SetName("MenuCamera");
    GameRegistry::menuCamera.Assign(&gameObject());
}

void MenuView::Start() {
    SetViewSize();
}

void MenuView::Update() {
    if (measured_ && measuredAt_ != zx::Screen::revision()) {
        SetViewSize();
    }
}

void MenuView::SetViewSize() {
    zx::Camera* view = camera.get();
    if (view == nullptr) {
        return;
    }
    measured_ = true;
    measuredAt_ = zx::Screen::revision();
    if (editorSize_ <= 0.0f) {
        editorSize_ = view->orthographicSize;
    }
    viewSize.height = 2.0f * view->orthographicSize;
    viewSize.width = viewSize.height * view->aspect;
    // The view keeps the 3:4 screen's width, whatever the screen's height: the layouts
    // are as wide as that, and a narrower view would cut their sides off.
    if (view->aspect > 0.0f) {
        view->orthographicSize = editorSize_ * kDesignAspect / view->aspect;
    }

    CraftCamera* mainCamera = GameRegistry::mainCamera.script();
    if (mainCamera == nullptr || !mainCamera->camera) {
        return;
    }
    // A process has one menu camera; a fresh one judges the screen anew.
    isIphoneX = false;
    designSize = editorSize_;
    const float a = mainCamera->camera->aspect;
    std::vector<const char*> lines;
    for (const NotchRule& rule : kNotchRules) {
        if (a >= rule.minAspect && a <= rule.maxAspect) {
            designSize = rule.orthographicSize;
            isIphoneX = true;
            lines.push_back(rule.logLine);
        }
    }
    // Said once, and again only when a turn of the phone changes the verdict.
    if (lastDesignSize_ == 0.0f || isIphoneX != lastTall_ || designSize != lastDesignSize_) {
        for (const char* line : lines) {
            zx::Log::Line(line);
        }
    }
    lastTall_ = isIphoneX;
    lastDesignSize_ = designSize;
}

float MenuView::HalfHeight() {
    return kDesignHalfHeight * static_cast<float>(zx::Screen::height()) /
           static_cast<float>(zx::Screen::kDesignHeight);
}

float MenuView::EdgeShift(Edge edge, bool clearOfInsets) {
    const float extra = HalfHeight() - kDesignHalfHeight;
    const zx::SafeArea safe = clearOfInsets ? zx::Screen::safeArea() : zx::SafeArea{};
    switch (edge) {
        case Edge::Top:
            return extra - safe.top / kPixelsPerUnit;
        case Edge::Bottom:
            return -extra + safe.bottom / kPixelsPerUnit;
        case Edge::Middle:
            break;
    }
    return 0.0f;
}

float MenuView::PlaceY(float y, Edge edge, bool clearOfInsets) {
    if (std::fabs(y) > kDesignHalfHeight) {
        const float extra = HalfHeight() - kDesignHalfHeight;
        return y + std::copysign(2.0f * extra, y);
    }
    return y + EdgeShift(edge, clearOfInsets);
}
