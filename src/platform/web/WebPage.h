#pragma once
// The page around the game in a browser build: what the page tells the game
// (the page was hidden or shown, the player's device has a touch screen) and
// what the game tells the page (the first frame is up, the main menu takes
// input, the report, the save folder changed). Only the browser build has it.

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
/// The game has drawn its first frame: the loading screen goes.
void FirstFrameShown();
/// The main menu takes input (the time is kept for the page's figures).
void MenuReady();
/// The report (the JSON of --report) for the page's readers.
void PublishReport(const std::string& json);
/// The game loop has ended with `status` (0: as asked).
void Finished(int status);

}  // namespace zx::WebPage
