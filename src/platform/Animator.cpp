/*
 * Stores parameters by hashed name and moves one current clip forward in time, raising its events
 * and calling its pose function. LateUpdate picks a clock and calls Advance, which scales the time
 * by the speed, steps the clip and then runs the procedures with the same step. Event handlers may
 * start another clip in the middle of a step, so Play raises a counter that the stepping code
 * compares to notice the change. Clips have to be added before Play can find them by name.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace zx {

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and builds.
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// --- parameters --------------------------------------------------------------

const Animator::Param* Animator::Find(int id) const {
    // A lookup leaves the map as it is, so reading a parameter that was never set creates no entry
    // and the getters return 0 or false.
    auto it = params_.find(id);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetInteger(int id, int value) {
    // The subscript creates the entry on first use. An id has separate integer, float and bool
    // fields, so setting one leaves the others unchanged.
    params_[id].i = value;
}

int Animator::GetInteger(int id) const {
    const Param* p = Find(id);
    return p ? p->i : 0;
}

void Animator::SetFloat(int id, float value) {
    params_[id].f = value;
}

float Animator::GetFloat(int id) const {
    const Param* p = Find(id);
    return p ? p->f : 0.0f;
}

void Animator::SetBool(int id, bool value) {
    params_[id].b = value;
}

bool Animator::GetBool(int id) const {
    const Param* p = Find(id);
    return p ? p->b : false;
}

void Animator::SetTrigger(int id) {
    // Triggers share the bool field with SetBool, so a bool and a trigger of the same name are one
    // value.
    params_[id].b = true;
}

void Animator::ResetTrigger(int id) {
    params_[id].b = false;
}

bool Animator::GetTrigger(int id) const {
    return GetBool(id);
}

bool Animator::ConsumeTrigger(int id) {
    auto it = params_.find(id);
    if (it == params_.end() || !it->second.b) {
        return false;
    }
    it->second.b = false;
    return true;
}

// --- animation code ----------------------------------------------------------

void Animator::AddProcedure(Procedure procedure) {
    if (procedure) {
        procedures_.push_back(std::move(procedure));
    }
}

void Animator::AddClip(Clip clip) {
    // A negative or non-finite length becomes 0, so the stepping code can compare and divide by
    // lengths without meeting NaN.
    clip.length = std::isfinite(clip.length) ? std::max(clip.length, 0.0f) : 0.0f;
    // Stable: events at one moment fire in the order they were given, whatever the
    // standard library's sort would make of the tie.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    // Replacing a clip of the same name in place keeps its index, so current_ still refers to it.
    for (Clip& existing : clips_) {
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

bool Animator::Play(std::string_view clip, float normalizedTime) {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == clip) {
            current_ = static_cast<int>(i);
            // With a start of 0.5, a 2 second clip begins at 1 second; a non-finite start counts
            // as 0.
            const float n =
                std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
            time_ = n * clips_[i].length;
            // Events lying exactly at the start time are left for the next step, not raised from
            // within Play.
            startPending_ = true;
            finished_ = false;
            ++playCount_;
            return true;
        }
    }
    Log::Line("WARNING: Animator on " + gameObject().name() + ": no clip called \"" +
              std::string(clip) + "\".");
    return false;
}

const std::string& Animator::currentClip() const {
    // A static string gives the returned reference something lasting to refer to while no clip was
    // ever started. A finished clip still reports its name.
    static const std::string none;
    return current_ >= 0 ? clips_[static_cast<size_t>(current_)].name : none;
}

bool Animator::RaiseEvents(const Clip& clip, float from, float to, bool inclusive) {
    const unsigned play = playCount_;
    const size_t count = clip.events.size();
    for (size_t i = 0; i < count; ++i) {
        const Event& e = clip.events[i];
        // Leaving out the lower bound keeps an event on the border of two steps from firing twice,
        // since the earlier step already included it.
        const bool after = inclusive ? e.time >= from : e.time > from;
        if (!after || e.time > to) {
            continue;
        }
        const std::string function = e.function;
        // A name without a receiver is logged once per animator, not at each pass of the clip.
        if (gameObject().SendMessage(function) == 0 && unanswered_.insert(function).second) {
            Log::Line("WARNING: Animator on " + gameObject().name() + ": animation event \"" +
                      function + "\" has no receiver.");
        }
        if (playCount_ != play) {
            return false;  // a handler started another clip
        }
    }
    return true;
}

void Animator::AdvanceClip(float dt) {
    // A step of zero still goes on while a start is pending, so events at the start time fire even
    // at speed 0.
    if (current_ < 0 || finished_ || (dt <= 0.0f && !startPending_)) {
        return;
    }
    const size_t index = static_cast<size_t>(current_);
    const unsigned play = playCount_;
    float from = time_;
    // A negative step counts as zero; clips don't play backwards.
    float to = time_ + std::max(dt, 0.0f);
    bool inclusive = startPending_;
    startPending_ = false;
    const float length = clips_[index].length;
    const bool loop = clips_[index].loop && length > 0.0f;
    // A long step may wrap a short loop many times; its events fire for each lap.
    for (int lap = 0; lap < 64; ++lap) {
        // Example: a looping 1 second clip at 0.9 stepped by 0.3 raises (0.9, 1.0], then wraps and
        // raises [0, 0.2], ending at 0.2. A looping clip of length 0 is treated as a single play
        // and finishes here.
        if (!loop || to < length) {
            const float end = std::min(to, length);
            if (!RaiseEvents(clips_[index], from, end, inclusive)) {
                // The handler's Play has already set the time and flags for the new clip, so
                // nothing may be written after this point.
                return;
            }
            time_ = end;
            finished_ = !loop && to >= length;
            break;
        }
        if (!RaiseEvents(clips_[index], from, length, inclusive)) {
            return;
        }
        to -= length;
        from = 0.0f;
        inclusive = true;
        // Folding the rest into one length keeps the time inside the clip even when the lap limit
        // ends the loop early.
        time_ = std::fmod(to, length);
    }
    if (playCount_ == play && clips_[index].pose) {
        clips_[index].pose(*this, time_);
    }
}

void Animator::Advance(float dt) {
    const float step = (std::isfinite(dt) ? dt : 0.0f) * speed;
    AdvanceClip(step);
    // Procedures run after the clip's pose, so they win where both write the same transform. They
    // also run when no clip is playing or the step is 0.
    for (size_t i = 0; i < procedures_.size(); ++i) {
        procedures_[i](*this, step);
    }
}

void Animator::LateUpdate() {
    Advance(updateMode == UpdateMode::Menu ? Time::MenuDeltaTime() : Time::deltaTime);
}

}  // namespace zx
