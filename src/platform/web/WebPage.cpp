/*
 * Connects the game to the JavaScript page around it, in both directions. Calls to the page run
 * inline script that looks up a hook on Module and does nothing when the page has not set it.
 * Calls from the page come in through the exported C functions at the end. A visibility change
 * goes straight to the registered handler, while insets and back presses are kept in
 * function-local statics until the game asks for them.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

// EM_ASM names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

#include <utility>

#include "platform/Storage.h"

namespace zx::WebPage {
namespace {

std::function<void(bool)>& VisibilityHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

}  // namespace

void Visibility(bool hidden);
Insets& KeptInsets();
int& BackPresses();
void Visibility(bool hidden) {
    // The page may report a change before a handler is set, and calling an empty std::function
    // throws.
    if (VisibilityHandler()) {
        VisibilityHandler()(hidden);
    }
}

bool PrefersTouch() {
    return EM_ASM_INT({
               return (typeof matchMedia == "function" && matchMedia("(pointer: coarse)").matches)
                          ? 1
                          : 0;
           }) != 0;
}

bool WantsUnpacedFrames() {
    return EM_ASM_INT({ return Module["zxUnpaced"] ? 1 : 0; }) != 0;
}

Insets& KeptInsets() {
    static Insets insets;
    return insets;
}

// Presses not yet taken, kept from 0 to 4: zx_web_back stops adding at 4 and TakeBackPress stops
// at 0.
int& BackPresses() {
    static int presses = 0;
    return presses;
}

Insets SafeArea() {
    return KeptInsets();
}

// Each call uses up one press, so after two presses it returns true, true, then false.
bool TakeBackPress() {
    if (BackPresses() <= 0) {
        return false;
    }
    --BackPresses();
    return true;
}

void LeavePage() {
    EM_ASM({
        if (Module["zxLeave"])
            Module["zxLeave"]();
    });
}

void CanvasSize(int& width, int& height) {
    emscripten_get_canvas_element_size("#canvas", &width, &height);
}

void SizeCanvas(int width, int height) {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // is left alone.
    if (w != width || h != height) {
        emscripten_set_canvas_element_size("#canvas", width, height);
    }
}

void SetVisibilityHandler(std::function<void(bool hidden)> handler) {
    VisibilityHandler() = std::move(handler);
}

void SyncSaves() {
    EM_ASM({
        if (Module["zxSyncSaves"])
            Module["zxSyncSaves"]();
    });
}

// The script runs before this returns and UTF8ToString makes its own copy, so `text` need not
// outlive the call.
void NoticeShown(const std::string& text) {
    EM_ASM(
        {
            if (Module["zxNotice"])
                Module["zxNotice"](UTF8ToString($0));
        },
        text.c_str());
}

void MarkTime(const char* name) {
    EM_ASM(
        {
            if (Module["zxMarkTime"])
                Module["zxMarkTime"](UTF8ToString($0));
        },
        name);
}

void FirstFrameShown() {
    EM_ASM({
        if (Module["zxFirstFrame"])
            Module["zxFirstFrame"]();
    });
}

void MenuReady() {
    EM_ASM({
        if (Module["zxMenuReady"])
            Module["zxMenuReady"]();
    });
}

void PublishReport(const std::string& json) {
    EM_ASM(
        {
            if (Module["zxReport"])
                Module["zxReport"](UTF8ToString($0));
        },
        json.c_str());
}

void Finished(int status) {
    EM_ASM(
        {
            if (Module["zxFinished"])
                Module["zxFinished"]($0);
        },
        status);
}

}  // namespace zx::WebPage

// The page calls these from its visibilitychange and pagehide handlers.
extern "C" {
// EMSCRIPTEN_KEEPALIVE stops the linker from dropping a function that no C++ code calls.
EMSCRIPTEN_KEEPALIVE void zx_web_page_hidden() {
    zx::WebPage::Visibility(true);
}
EMSCRIPTEN_KEEPALIVE void zx_web_page_shown() {
    zx::WebPage::Visibility(false);
}
// After each copy of the save folder to IndexedDB: 1 when it was kept, 0 with the
// browser's reason when it was refused.
EMSCRIPTEN_KEEPALIVE void zx_web_saves_kept(int kept, const char* why) {
    zx::Storage::ReportLastingCopy(kept != 0, why != nullptr ? why : "");
}
// The page's safe area changed (CSS pixels); a number that is no number counts as 0.
EMSCRIPTEN_KEEPALIVE void zx_web_safe_area(float top, float right, float bottom, float left) {
    // NaN fails `v == v`, and infinity fails the upper bound: 47 stays 47, while -3 and NaN become
    // 0.
    auto clean = [](float v) { return v == v && v > 0.0f && v < 1e6f ? v : 0.0f; };
    zx::WebPage::KeptInsets() = {clean(top), clean(right), clean(bottom), clean(left)};
}
// The browser's back button or gesture, turned over to the game.
EMSCRIPTEN_KEEPALIVE void zx_web_back() {
    // A fifth press while four are waiting is dropped.
    if (zx::WebPage::BackPresses() < 4) {
        ++zx::WebPage::BackPresses();
    }
}
}
