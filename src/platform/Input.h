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

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace zx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// `Back` is a phone's back button (or a browser's back gesture); the game treats it
/// as Escape, except where only a phone's back button may leave.
enum class Key { Escape, Space, Return, A, F11, Left, Right, Back, Count };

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
};

}  // namespace zx
