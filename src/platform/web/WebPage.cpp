#include "platform/web/WebPage.h"

#include <emscripten.h>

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
void Visibility(bool hidden) {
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

void SetVisibilityHandler(std::function<void(bool hidden)> handler) {
    VisibilityHandler() = std::move(handler);
}

void SyncSaves() {
    EM_ASM({
        if (Module["zxSyncSaves"])
            Module["zxSyncSaves"]();
    });
}

void NoticeShown(const std::string& text) {
    EM_ASM(
        {
            if (Module["zxNotice"])
                Module["zxNotice"](UTF8ToString($0));
        },
        text.c_str());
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
}
