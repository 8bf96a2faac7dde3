#pragma once
// A player that plays the whole game through the input layer.
//
// Each frame, after the backend's events, Step() looks at the scene (the sub-menu
// on screen, the popups, the game manager's phase, the launch meter, the craft and
// the objects around it), decides what a player would do and moves the mouse:
// it presses play, buys upgrades by tapping the tabs and the upgrade button, taps
// the launch meter, holds and drags to sink over valuable objects and lets go to
// climb away from hostiles, taps the popups' buttons, and now and then visits the
// shop and the options. It never calls a handler: a button is found by projecting
// its collider through the camera that draws it into virtual-screen pixels, and a
// point is only tapped when the point query there answers with that very button.
//
// A watchdog names a screen that has not changed for too long in a warning and
// then tries the back and close buttons on it. Every choice comes from the
// driver's own generator, so a seed repeats a session exactly.

#include <cstdint>
#include <random>
#include <string>

#include <glm/vec2.hpp>

#include "platform/Ref.h"

class GroundObject;
class MenuTouch;
class RunEngine;
class PlayerCraft;

class Autoplay {
public:
    struct Settings {
        uint32_t seed = 0;
        /// 0 (clumsy) .. 1 (sharp): meter timing, steering precision, care around hostiles.
        float skill = 0.7f;
        /// A menu or popup screen unchanged this long sets off the watchdog (seconds).
        float watchdogSeconds = 20.0f;
        /// The same for a flight, which may legitimately look alike for longer.
        float flightWatchdogSeconds = 120.0f;
        /// Every this many runs (the first chosen by the seed) the shop is visited.
        int32_t shopEveryRuns = 5;
        /// The same for the options, on the breaks the shop leaves free.
        int32_t optionsEveryRuns = 7;
        /// Upgrades bought at most between two runs.
        int32_t maxUpgradesPerBreak = 6;
    };

    struct Counters {
        int64_t taps = 0;
        int64_t upgradeTaps = 0;
        int64_t meterTaps = 0;
        int64_t popupTaps = 0;
        int64_t shopVisits = 0;
        int64_t optionsVisits = 0;
        int64_t watchdogFires = 0;
        int64_t launches = 0;
    };

    explicit Autoplay(const Settings& settings);

    /// One frame of play: call after the backend's events, before the scene steps.
    void Step();

    const Counters& counters() const { return counters_; }
    /// The name of what is on screen, as the watchdog reports it.
    std::string ScreenName() const;

    /// Where a tap lands on `button`: a virtual-screen point (origin bottom left)
    /// at which the button's own camera and the point query find this button.
    /// False when the button is off, hidden, off screen or covered.
    static bool TapPointOf(const MenuTouch& button, glm::vec2& screenPoint);

private:
    enum class Gesture { None, Settle, Press, Release, Hold };

    /// What the driver sees around the flying craft.
    struct GroundView {
        /// The richest object ahead it can abduct, weighed by the steer it needs.
        const GroundObject* best = nullptr;
        /// Something to abduct lies in the cone a sinking craft can still steer
        /// into (the next 120 units, widening with the distance).
        bool somethingInReach = false;
        float hostileDistance = 1e9f;  ///< z to the nearest hostile ahead
        float hostileDx = 0.0f;
    };
    static GroundView LookAtGround(const PlayerCraft& craft, RunEngine& engine);

    void Decide();
    bool DecidePopup();
    bool DecideMenu();
    bool DecideBreak(RunEngine& engine);
    void Fly(PlayerCraft& craft, const GroundView& ground);
    void StartTap(MenuTouch* button, const char* why);
    void StepTap();
    void StepWatchdog(float dt);
    bool TryEscape();
    void ReleasePointer();
    float Uniform(float lo, float hi);

    Settings settings_;
    std::mt19937 rng_;
    Counters counters_;

    // The pointer as the driver holds it.
    glm::vec2 pointer_{384.0f, 512.0f};
    bool pointerDown_ = false;

    // A tap in progress.
    Gesture gesture_ = Gesture::None;
    zx::Ref<MenuTouch> tapTarget_;
    glm::vec2 tapPoint_{0.0f};
    int32_t gestureFrames_ = 0;
    float cooldown_ = 0.0f;  ///< seconds before the next decision

    // Between two runs.
    /// The run engine the break belongs to: a handle, never valid twice, where an
    /// address could come back for the next run's engine.
    zx::Handle breakEngine_;
    int32_t upgradesThisBreak_ = 0;
    int32_t wantedTab_ = -1;
    bool visitShop_ = false;
    bool visitOptions_ = false;
    float meterAim_ = 0.5f;
    float lingerLeft_ = 0.0f;  ///< seconds to stay in a visited sub-menu
    int32_t lingerMenu_ = -1;
    int32_t breaksSeen_ = 0;
    int32_t shopPhase_ = 0;

    // In flight.
    GroundView ground_;  ///< looked at once a frame
    bool holdWanted_ = false;
    float steerNoise_ = 0.0f;

    // Watchdog.
    std::string lastScreen_;
    float sameScreenSeconds_ = 0.0f;
    int32_t escapeAttempts_ = 0;
};
