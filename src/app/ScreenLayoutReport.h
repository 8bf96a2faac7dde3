#pragma once
// What the screen shows, for tests that look at the game from outside (the
// browser checks ask the page for it): the virtual screen and its safe area, the
// buttons that take a touch and the interface's panels, each as a rectangle in
// virtual pixels (origin bottom left, y up), and the game's phase.

#include <string>

namespace ScreenLayoutReport {

/// One JSON object:
/// {"screen": [w, h], "safe": [top, bottom, left, right], "menu": slot, "popups": n,
///  "craft": state or -1, "engine": the run engine's state or -2, "meter": the launch
///  meter's state or -1, "paused": bool,
///  "craftInput": bool, "craftHeight": y,
///  "controls": [{"name": ..., "rect": [x0, y0, x1, y1], "answers": bool}, ...],
///  "panels": [{"name": ..., "rect": [...]}, ...]}
/// A control "answers" when a touch at its middle reaches it (nothing lies in front).
std::string Json();

}  // namespace ScreenLayoutReport
