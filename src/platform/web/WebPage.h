#pragma once
// The page around the game in a browser build: what the page tells the game
// (the page was hidden or shown, the player's device has a touch screen, the safe
// area of a notched phone, the browser's back gesture) and what the game tells the
// page (the first frame is up, the main menu takes input, the report, the save
// folder changed, leave the page). Only the browser build has it.

#include <functional>
#include <string>

namespace zx::WebPage {

/// True when the device's main pointer is a finger (a phone or tablet).
bool PrefersTouch();
/// Called straight from the page's own events when it is hidden (switching tabs or
/// apps, closing the tab) or shown again: in a hidden page no frames run, so the
/// pause and its save cannot wait for the next frame's events.
void SetVisibilityHandler(std::function<void(bool hidden)> handler);
/// Writes the save folder back to the browser's storage (IndexedDB). Saves close
/// together share one write; a failure is shown on the page and logged.
void SyncSaves();
/// A message the game shows the player (caption and text), for the page's record.
void NoticeShown(const std::string& text);
/// True when the page asks for frames as fast as they go (?fast: tests, benchmarks).
bool WantsUnpacedFrames();
/// The insets the notch, the rounded corners and the home bar take of the page, in
/// CSS pixels (the page's env(safe-area-inset-*)): top, right, bottom, left.
struct Insets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
};
Insets SafeArea();
/// True once for each press of the browser's back button (or back gesture) that
/// the page turned over to the game.
bool TakeBackPress();
/// The game had nothing to go back to: the page goes back in the browser's history,
/// which leaves it (saving as hiding does).
void LeavePage();
/// The canvas's drawing buffer: the virtual screen's size, which the browser scales
/// to the page (the canvas's style keeps its shape, with bars only beyond 3:4 and
/// 21:9), so the game draws straight into it without a copy.
void SizeCanvas(int width, int height);
/// The canvas's drawing buffer now.
void CanvasSize(int& width, int& height);
/// A moment of the start kept for the page's figures (`zantorix.timing[name]`).
void MarkTime(const char* name);
/// The game has drawn its first frame: the loading screen goes.
void FirstFrameShown();
/// The main menu takes input (the time is kept for the page's figures).
void MenuReady();
/// The report (the JSON of --report) for the page's readers.
void PublishReport(const std::string& json);
/// The game loop has ended with `status` (0: as asked).
void Finished(int status);

}  // namespace zx::WebPage
