/*
 * Keeps one shared record of touches, mouse buttons and keys, which the feeding calls change and
 * the queries only read. BeginFrame ages the last frame's events and delivers the releases held
 * back from it, so it has to run before the frame's Set and Touch calls. Buttons and fingers can
 * have a release waiting for the next frame; keys cannot. CaptureFrame and RestoreFrame carry the
 * mouse, buttons, keys and touches, while SaveState and LoadState also carry the waiting releases
 * and the desktop flag.
 */
#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zx {
namespace {

struct State {
    std::vector<Touch> touches;
    glm::vec2 mouse{0.0f};
    std::array<bool, 3> button{};
    std::array<bool, 3> buttonDown{};
    std::array<bool, 3> buttonUp{};
    // A release that came in the same frame as its press waits for the next
    // frame, so every reader sees the press held for one frame, then the release.
    std::array<bool, 3> releaseNextFrame{};
    // Fingers that lifted in the frame they touched down: Began now, Ended next frame.
    std::vector<int> liftNextFrame;
    std::array<bool, static_cast<size_t>(Key::Count)> key{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyUp{};
    bool desktop = true;
};

State& S() {
    static State state;
    return state;
}

// Key values double as indices into the key arrays; Count is their length, so it is not a key to
// pass.
size_t K(Key key) {
    return static_cast<size_t>(key);
}

}  // namespace

// Defined here so that the header needs only a forward declaration and State stays private to this
// file.
struct Input::Held {
    State state;
};

std::shared_ptr<const Input::Held> Input::SaveState() {
    return std::make_shared<const Held>(Held{S()});
}

void Input::LoadState(const std::shared_ptr<const Held>& state) {
    // A null pointer leaves the current state as it is.
    if (state) {
        S() = state->state;
    }
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    // Out of range gives a default Touch, which reads as finger 0 in phase Began, so callers
    // should stay below touchCount().
    if (index < 0 || index >= touchCount()) {
        return Touch{};
    }
    return S().touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().button[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().buttonDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().buttonUp[b];
}
glm::vec2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetKey(Key key) {
    return S().key[K(key)];
}
bool Input::GetKeyDown(Key key) {
    return S().keyDown[K(key)];
}
bool Input::GetKeyUp(Key key) {
    return S().keyUp[K(key)];
}
bool Input::IsDesktopDevice() {
    return S().desktop;
}

void Input::BeginFrame() {
    State& s = S();
    // Runs before the loop that sets Ended, so a lift delivered there stays visible for this whole
    // frame. A tap within frame 1 reads Began in frame 1, Ended in frame 2, and is gone in frame
    // 3.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        if (std::erase(s.liftNextFrame, t.fingerId) > 0) {
            t.phase = TouchPhase::Ended;
        }
    }
    s.liftNextFrame.clear();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    // Comes after the edges are cleared; the other way round, the delayed buttonUp would be wiped
    // before anyone read it.
    for (size_t b = 0; b < s.button.size(); ++b) {
        if (s.releaseNextFrame[b]) {
            s.releaseNextFrame[b] = false;
            s.button[b] = false;
            s.buttonUp[b] = true;
        }
    }
    s.keyDown.fill(false);
    s.keyUp.fill(false);
}

void Input::SetMouse(glm::vec2 position, bool primaryDown) {
    S().mouse = Quantize(position);
    SetMouseButton(0, primaryDown);
}

void Input::SetMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) {
        return;
    }
    State& s = S();
    if (down) {
        // A second press in the frame of a quick click keeps the button held.
        s.releaseNextFrame[b] = false;
        // The down edge is set only when the button was up, so feeding a held button every frame
        // does not repeat the press.
        if (!s.button[b]) {
            s.buttonDown[b] = true;
        }
        s.button[b] = true;
        return;
    }
    if (!s.button[b]) {
        return;
    }
    if (s.buttonDown[b]) {
        s.releaseNextFrame[b] = true;  // pressed this very frame: release next frame
        return;
    }
    s.buttonUp[b] = true;
    s.button[b] = false;
}

void Input::TouchDown(int fingerId, glm::vec2 aPosition) {
    const glm::vec2 position = Quantize(aPosition);
    State& s = S();
    // A finger that lands again in the frame of its tap cancels the waiting lift. A known finger
    // reuses its entry, which keeps one touch per fingerId.
    std::erase(s.liftNextFrame, fingerId);
    for (Touch& t : s.touches) {
        if (t.fingerId == fingerId) {
            t.position = position;
            t.phase = TouchPhase::Began;
            return;
        }
    }
    s.touches.push_back(Touch{fingerId, position, TouchPhase::Began});
}

void Input::TouchMove(int fingerId, glm::vec2 aPosition) {
    const glm::vec2 position = Quantize(aPosition);
    for (Touch& t : S().touches) {
        if (t.fingerId == fingerId) {
            // Began outlasts a move in the same frame; otherwise readers would miss the start and
            // TouchUp would end the touch at once.
            if (t.phase != TouchPhase::Began) {
                t.phase = TouchPhase::Moved;
            }
            t.position = position;
        }
    }
}

void Input::TouchUp(int fingerId, glm::vec2 aPosition) {
    const glm::vec2 position = Quantize(aPosition);
    State& s = S();
    for (Touch& t : s.touches) {
        if (t.fingerId != fingerId) {
            continue;
        }
        t.position = position;
        if (t.phase == TouchPhase::Began) {
            // A tap shorter than a frame: seen touching now, lifting next frame.
            if (std::find(s.liftNextFrame.begin(), s.liftNextFrame.end(), fingerId) ==
                s.liftNextFrame.end()) {
                s.liftNextFrame.push_back(fingerId);
            }
        } else {
            // The ended touch stays in the list until the next BeginFrame removes it.
            t.phase = TouchPhase::Ended;
        }
    }
}

// Edges come from comparing with the stored state, so key repeats add none. A key pressed and
// released within one frame reports both edges while GetKey is already false.
void Input::SetKey(Key key, bool down) {
    State& s = S();
    if (down && !s.key[K(key)]) {
        s.keyDown[K(key)] = true;
    }
    if (!down && s.key[K(key)]) {
        s.keyUp[K(key)] = true;
    }
    s.key[K(key)] = down;
}

void Input::SetDesktopDevice(bool desktop) {
    S().desktop = desktop;
}

// Rounds to the nearest quarter: 10.3 becomes 41.2, then 41, then 10.25. Quarters are exact in
// binary floating point, so recorded positions compare equal.
glm::vec2 Input::Quantize(glm::vec2 position) {
    return {std::round(position.x * 4.0f) * 0.25f, std::round(position.y * 4.0f) * 0.25f};
}

InputFrame Input::CaptureFrame() {
    const State& s = S();
    InputFrame f;
    f.mouse = s.mouse;
    // Bit b stands for button b: buttons 0 and 2 held give 1 + 4 = 5.
    for (int b = 0; b < InputFrame::kButtons; ++b) {
        f.held |= static_cast<uint8_t>(s.button[b] ? 1 << b : 0);
        f.down |= static_cast<uint8_t>(s.buttonDown[b] ? 1 << b : 0);
        f.up |= static_cast<uint8_t>(s.buttonUp[b] ? 1 << b : 0);
    }
    // The eight keys fill the eight bits exactly; a ninth would be cut off by the cast and need a
    // wider field.
    for (int k = 0; k < InputFrame::kKeys; ++k) {
        f.keyHeld |= static_cast<uint8_t>(s.key[k] ? 1 << k : 0);
        f.keyDown |= static_cast<uint8_t>(s.keyDown[k] ? 1 << k : 0);
        f.keyUp |= static_cast<uint8_t>(s.keyUp[k] ? 1 << k : 0);
    }
    f.touches = s.touches;
    return f;
}

void Input::RestoreFrame(const InputFrame& f) {
    State& s = S();
    s.mouse = f.mouse;
    for (int b = 0; b < InputFrame::kButtons; ++b) {
        s.button[b] = (f.held >> b & 1) != 0;
        s.buttonDown[b] = (f.down >> b & 1) != 0;
        s.buttonUp[b] = (f.up >> b & 1) != 0;
    }
    for (int k = 0; k < InputFrame::kKeys; ++k) {
        s.key[k] = (f.keyHeld >> k & 1) != 0;
        s.keyDown[k] = (f.keyDown >> k & 1) != 0;
        s.keyUp[k] = (f.keyUp >> k & 1) != 0;
    }
    s.touches = f.touches;
    // What the backend left for the next frame was the watcher's, not the record's.
    s.releaseNextFrame.fill(false);
    // A lift left waiting would end a restored touch with the same fingerId at the next
    // BeginFrame.
    s.liftNextFrame.clear();
}

void Input::Reset() {
    // The desktop flag describes the device, so it is carried over; a fresh State would turn it
    // back to true.
    bool desktop = S().desktop;
    S() = State{};
    S().desktop = desktop;
}

}  // namespace zx
