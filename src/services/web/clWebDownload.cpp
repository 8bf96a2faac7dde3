// The browser build's download: the browser fetches (emscripten_fetch) while
// frames go on; the main thread polls the result once a frame as on the desktop.

#include "services/clWebDownload.h"

#include <emscripten/fetch.h>

#include <cstring>

// Links the fetch callbacks with TakeResult: they fill in the result, it hands the result over.
// While fetch is non-null, the handle is open and somebody must close it.
struct clWebDownload::BrowserFetch {
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBytes = 0;
    bool tooLarge = false;
    std::optional<clDownloadResult> result;
};

namespace {

bool IsHttpAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

bool clWebDownload::Start(const std::string& url, const clDownloadSettings& settings) {
    // One download at a time; the slot becomes free when TakeResult has handed over the result,
    // not when the transfer ends.
    if (running_) {
        return false;
    }
    cancel_ = false;
    result_.reset();
    running_ = true;
    fetch_ = std::make_shared<BrowserFetch>();
    fetch_->maxBytes = settings.maxBytes;
    if (!IsHttpAddress(url)) {
        // The refusal travels the normal way, as a result for TakeResult, so Start still answers
        // true.
        fetch_->result = clDownloadResult{false, "only http and https addresses are fetched", {}};
        return true;
    }
    emscripten_fetch_attr_t attr;
    // Sets every attribute to its default; the assignments after it would be lost if it came
    // later.
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(settings.totalTimeoutMs);
    // The callbacks reach the state through a pointer of their own, so a download
    // destroyed mid-transfer is never touched afterwards (its destructor closes the fetch).
    attr.userData = fetch_.get();
    attr.onsuccess = [](emscripten_fetch_t* f) {
        auto* state = static_cast<BrowserFetch*>(f->userData);
        clDownloadResult r;
        // The status is judged before the size, so a large error page is reported by its number,
        // for example 404.
        if (f->status < 200 || f->status > 299) {
            r.error = "the server answered " + std::to_string(f->status);
        } else if (static_cast<size_t>(f->numBytes) > state->maxBytes) {
            // Judges the finished file even if no progress call did. With a cap of 1000, exactly
            // 1000 bytes pass and 1001 do not.
            r.error = "the file is larger than " + std::to_string(state->maxBytes) + " bytes";
        } else {
            r.ok = true;
            r.bytes.assign(f->data, f->data + f->numBytes);
        }
        state->result = std::move(r);
        // Forgotten before the close, so TakeResult never sees a closed handle.
        state->fetch = nullptr;
        emscripten_fetch_close(f);
    };
    attr.onerror = [](emscripten_fetch_t* f) {
        auto* state = static_cast<BrowserFetch*>(f->userData);
        // The first verdict stands: a close made by TakeResult or the destructor can lead here
        // with the result already written.
        if (!state->result) {
            // Status 0 means no answer came at all. A 404 with the text "Not Found" becomes "the
            // server answered 404 (Not Found)", while passing the size cap replaces either
            // wording.
            std::string why = f->status == 0 ? std::string("the address cannot be reached")
                                             : "the server answered " + std::to_string(f->status);
            if (state->tooLarge) {
                why = "the file is larger than " + std::to_string(state->maxBytes) + " bytes";
            } else if (f->statusText[0] != '\0' && f->status != 0) {
                why += std::string(" (") + f->statusText + ")";
            }
            state->result = clDownloadResult{false, why, {}};
        }
        // If the pointer is already cleared, whoever cleared it does the closing.
        if (state->fetch == f) {
            state->fetch = nullptr;
            emscripten_fetch_close(f);
        }
    };
    attr.onprogress = [](emscripten_fetch_t* f) {
        auto* state = static_cast<BrowserFetch*>(f->userData);
        // The cap holds without a Content-Length too: what has arrived counts.
        const uint64_t seen = f->totalBytes > 0 ? f->totalBytes : f->dataOffset + f->numBytes;
        // An announced total is judged at once: with a cap of 1000, a total of 5000 is marked at
        // the first progress call. Without a total, offset 800 plus 300 new bytes is marked.
        if (seen > state->maxBytes) {
            state->tooLarge = true;
        }
    };
    fetch_->fetch = emscripten_fetch(&attr, url.c_str());
    // No handle means no callback, so this result keeps the caller from polling for ever.
    if (fetch_->fetch == nullptr && !fetch_->result) {
        fetch_->result = clDownloadResult{false, "the download could not be set up", {}};
    }
    return true;
}

std::optional<clDownloadResult> clWebDownload::TakeResult() {
    if (!running_ || !fetch_) {
        return std::nullopt;
    }
    BrowserFetch& state = *fetch_;
    // The flags set by onprogress and Cancel are acted on here. An answer that is already complete
    // wins over both.
    if (!state.result && state.fetch != nullptr && (state.tooLarge || cancel_)) {
        emscripten_fetch_t* f = state.fetch;
        state.result = clDownloadResult{
            false,
            state.tooLarge ? "the file is larger than " + std::to_string(state.maxBytes) + " bytes"
                           : std::string("the download was cancelled"),
            {}};
        // Cleared before closing, so an onerror started by the close leaves both the handle and
        // the result alone.
        state.fetch = nullptr;
        emscripten_fetch_close(f);
    }
    if (!state.result) {
        return std::nullopt;
    }
    // Taken out before the state is freed; then running_ falls and Start may be called again.
    std::optional<clDownloadResult> out = std::move(state.result);
    fetch_.reset();
    running_ = false;
    return out;
}

// Only raises a flag, so TakeResult must be polled once more for the transfer to stop.
void clWebDownload::Cancel() {
    cancel_ = true;
}

// Closes a transfer still under way. The result is set first, so onerror has nothing left to
// decide, and the state is freed only after this body.
clWebDownload::~clWebDownload() {
    if (fetch_ && fetch_->fetch != nullptr) {
        emscripten_fetch_t* f = fetch_->fetch;
        fetch_->fetch = nullptr;
        fetch_->result = clDownloadResult{false, "the download was cancelled", {}};
        emscripten_fetch_close(f);
    }
}
