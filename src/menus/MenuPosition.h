#pragma once
// A menu pivot that springs between a showing and a hidden position. Every
// sub-menu and popup moves its pivots with it. Needs a Spring2D on the same
// object; the pivot's depth is always the z of `showingPosition`. The positions
// are those of the 3:4 layout: on a taller screen a pivot keeps to its `edge` (and a
// hidden one stays as far beyond the screen), and it finds its place again whenever
// the screen changes shape.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "menus/MenuView.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "util/Spring2D.h"

class MenuPosition : public zx::Component {
public:
    /// The aspect ratio the menu layouts were made for; x positions scale by aspect / this.
    static constexpr float kDesignAspect = 0.7496617f;

    zx::Ref<zx::Camera> camera;
    bool processingSpring = false;
    zx::Ref<Spring2D> springComponent;
    bool useGameCamera = false;
    bool useWorldPosition = false;
    bool isHidding = false;
    /// The screen edge the pivot keeps to on screens taller than 3:4.
    MenuView::Edge edge = MenuView::Edge::Middle;
    glm::vec3 showingPosition{0.0f};
    glm::vec3 hiddenPosition{0.0f};
    float originalShowingOffset = 0.0f;
    float originalHiddingOffset = 0.0f;
    glm::vec2 workingShowingPosition{0.0f};
    glm::vec2 workingHiddenPosition{0.0f};
    bool debugShow = false;
    bool debugHide = false;
    float springDelay = 0.0f;  ///< seconds still to wait before the spring moves

    // --- moving ------------------------------------------------------------
    /// Springs after `springDelay` seconds of menu time.
    void SpringToShowingPosition(float delay);
    void SpringToHiddenPosition(float delay);
    void SnapToShowingPosition();
    void SnapToHiddenPosition();
    bool IsIdle() const { return !processingSpring; }
    bool IsNearEnough() const;

    // --- layout ------------------------------------------------------------
    /// The pivot keeps its place until the next snap or spring call.
    void ChangeShowingPosition(const glm::vec3& newPos);
    void ChangeHiddenPosition(const glm::vec3& newPos);
    void RecalculateOriginalPositions();
    void UpdateWorkingTimePositionVariables();

    void Awake() override;
    void Update() override;

private:
    /// The screen changed shape: the working positions follow, and the pivot goes on to
    /// where it was going (at once if it was resting).
    void FollowScreen();
    void SnapTo(const glm::vec2& working);
    void SpringTo(const glm::vec2& working, float delay);
    void PlaceAtSpring();

    bool towardShowing_ = true;  ///< the last snap or spring went to the showing place
    uint32_t placedAt_ = 0;      ///< the screen revision the working positions are for
};
