#pragma once
// An animation controller for procedural animation.
//
// Parameters (integer, float, bool and triggers) are set by game code and read
// by the animation code registered on the animator:
//   - procedures run every frame and pose child transforms from the
//     parameters (a walk cycle from "Speed_f", a recoil on a "Shoot_b");
//   - clips have a length, optional looping, a pose function of the clip time
//     and named events at set times; an event is delivered by name to the
//     components of the animator's object (SceneObject::SendMessage), as the
//     tutorial hand's "ANIM_EVENT_THROW_STONE" launches the craft.
// Names and their hashes (StringToHash) address the same parameter.
//
// The animator steps in LateUpdate, after the frame's game logic has set the
// parameters, by the frame time times `speed`.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"

namespace zx {

class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    enum class UpdateMode {
        Normal,  ///< game time: stands still while the game is paused
        Menu,    ///< menu time: keeps moving while the game is paused (Time::MenuDeltaTime)
    };

    /// Playback rate of clips and procedures; 0 holds the pose.
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::Normal;

    // --- parameters ---------------------------------------------------------
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    /// A trigger stays set until the animation code consumes it or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    /// For animation code: true once per SetTrigger, which it clears.
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
    bool ConsumeTrigger(int id);

    // --- animation code -----------------------------------------------------
    /// Runs every step with the step's time (already multiplied by `speed`).
    using Procedure = std::function<void(Animator&, float dt)>;
    void AddProcedure(Procedure procedure);

    struct Event {
        float time = 0.0f;     ///< seconds into the clip
        std::string function;  ///< handler name on the animator's object
    };
    struct Clip {
        std::string name;
        float length = 1.0f;  ///< seconds
        bool loop = false;
        std::vector<Event> events;
        std::function<void(Animator&, float time)> pose;  ///< may be empty
    };
    void AddClip(Clip clip);
    /// Starts a clip from `normalizedTime` (0 .. 1 of its length); false, logged, when unknown.
    bool Play(std::string_view clip, float normalizedTime = 0.0f);
    /// The playing clip's name, or empty.
    const std::string& currentClip() const;
    /// Seconds into the playing clip.
    float clipTime() const { return time_; }
    /// A clip is playing and has not reached its end (looping clips never do).
    bool IsPlaying() const { return current_ >= 0 && !finished_; }

    /// One step of `dt` seconds of the animator's own time (before `speed`).
    void Advance(float dt);
    void LateUpdate() override;

private:
    struct Param {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    void AdvanceClip(float dt);
    /// Raises the events in (from, to], or [from, to] when `inclusive`; false when one changed
    /// clip.
    bool RaiseEvents(const Clip& clip, float from, float to, bool inclusive);
    const Param* Find(int id) const;

    std::unordered_map<int, Param> params_;
    std::vector<Procedure> procedures_;
    std::vector<Clip> clips_;
    int current_ = -1;
    float time_ = 0.0f;
    bool startPending_ = false;  // events at the start time are still due
    bool finished_ = false;
    unsigned playCount_ = 0;
    std::set<std::string> unanswered_;  // events already reported as having no receiver
};

}  // namespace zx
