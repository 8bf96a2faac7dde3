#pragma once
// What the player's fingers, mouse and keys are doing this frame.
//
// Positions are in virtual-screen pixels (768 x 1024), origin at the bottom
// left, y up. On a desktop device the mouse is reported through the mouse
// queries only (it does not also appear as a touch); the game reads a held
// primary button as a finger there. Real touch screens report touches.
//
// Backends (the window, a headless script, the autoplay driver) feed the state
// once per frame: BeginFrame(), then the Set* calls.
//
// A press and its release that arrive within one frame (a quick click, a short
// tap) are seen over two frames: the press, held, this frame; the release at the
// next BeginFrame(). Nothing that reads the state once a frame misses a click.
//
// Positions are kept to a quarter of a virtual pixel (finer than any screen's
// pixel), so what a frame read can be written down exactly: a run's record keeps
// each frame's state (CaptureFrame) and its replay puts it back (RestoreFrame).

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace zx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
    bool operator==(const Touch&) const = default;
};

/// `Back` is a phone's back button (or a browser's back gesture); the game treats it
/// as Escape, except where only a phone's back button may leave.
enum class Key { Escape, Space, Return, A, F11, Left, Right, Back, Count };

/// What the queries answer during one frame.
struct InputFrame {
    static constexpr int kButtons = 3;
    static constexpr int kKeys = static_cast<int>(Key::Count);
    glm::vec2 mouse{0.0f};
    uint8_t held = 0, down = 0, up = 0;           ///< buttons, one bit each
    uint8_t keyHeld = 0, keyDown = 0, keyUp = 0;  ///< keys, one bit each (Key order)
    std::vector<Touch> touches;
    bool operator==(const InputFrame&) const = default;
};

class Input {
public:
    // --- queries ---------------------------------------------------------
    static int touchCount();
    static Touch GetTouch(int index);
    /// Button 0 is the primary button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    /// True on a desktop (the mouse stands in for the finger).
    static bool IsDesktopDevice();

    // --- feeding -----------------------------------------------------------
    /// Starts a frame: ended touches leave, the rest become stationary, edges clear.
    static void BeginFrame();
    static void SetMouse(glm::vec2 position, bool primaryDown);
    static void SetMouseButton(int button, bool down);
    /// A finger went down, moved or lifted (position in virtual pixels).
    static void TouchDown(int fingerId, glm::vec2 position);
    static void TouchMove(int fingerId, glm::vec2 position);
    static void TouchUp(int fingerId, glm::vec2 position);
    static void SetKey(Key key, bool down);
    static void SetDesktopDevice(bool desktop);
    /// Clears everything (tests).
    static void Reset();

    // --- records and replays -------------------------------------------------
    /// What the queries answer this frame.
    static InputFrame CaptureFrame();
    /// Makes the queries answer `frame` until the next BeginFrame (a replay's frame;
    /// any input the backend fed this frame is set aside).
    static void RestoreFrame(const InputFrame& frame);
    /// A position as the input layer keeps it (a quarter of a virtual pixel).
    static glm::vec2 Quantize(glm::vec2 position);
    /// The whole state, what waits for the next frame included: a replay keeps the
    /// watcher's aside while the record's frame plays, and puts it back after.
    struct Held;
    static std::shared_ptr<const Held> SaveState();
    static void LoadState(const std::shared_ptr<const Held>& state);
};

}  // namespace zx
