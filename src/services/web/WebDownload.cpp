// The browser build's download: the browser fetches (emscripten_fetch) while
// frames go on; the main thread polls the result once a frame as on the desktop.

#include "services/WebDownload.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "services/DownloadRules.h"

// The state shared by the browser's callbacks and the polling side. A set result means the
// download is over; a non-null fetch means the handle is still to be closed.
struct WebDownload::BrowserFetch {
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBytes = 0;
    bool tooLarge = false;
    std::optional<DownloadResult> result;
};

bool WebDownload::Start(const std::string& url, const DownloadSettings& settings) {
    // running_ falls only in TakeResult, so a finished download must be collected before another
    // can start.
    if (running_) {
        return false;
    }
    cancel_ = false;
    result_.reset();
    running_ = true;
    fetch_ = std::make_shared<BrowserFetch>();
    fetch_->maxBytes = settings.maxBytes;
    if (!DownloadRules::IsFetchable(url)) {
        // A refused address still counts as started; the caller learns of it from TakeResult like
        // any other failure.
        fetch_->result = DownloadResult{false, DownloadRules::RefusedText(), {}};
        return true;
    }
    emscripten_fetch_attr_t attr;
    // Fills in the defaults, so it has to come before the fields set below.
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(settings.totalTimeoutMs);
    // The callbacks reach the state through a pointer of their own, so a download
    // destroyed mid-transfer is never touched afterwards (its destructor closes the fetch).
    attr.userData = fetch_.get();
    attr.onsuccess = [](emscripten_fetch_t* f) {
        auto* state = static_cast<BrowserFetch*>(f->userData);
        DownloadResult r;
        // An empty text is the verdict that the answer is acceptable; only then are the bytes
        // copied, before the close frees them.
        r.error = DownloadRules::JudgeAnswer(f->status, f->numBytes, state->maxBytes);
        if (r.error.empty()) {
            r.ok = true;
            r.bytes.assign(f->data, f->data + f->numBytes);
        }
        state->result = std::move(r);
        state->fetch = nullptr;
        emscripten_fetch_close(f);
    };
    attr.onerror = [](emscripten_fetch_t* f) {
        auto* state = static_cast<BrowserFetch*>(f->userData);
        // A result already set, such as a cancellation, is kept: closing an unfinished fetch also
        // runs this callback.
        if (!state->result) {
            state->result =
                DownloadResult{false,
                               DownloadRules::FailureText(f->status, f->statusText, state->tooLarge,
                                                          state->maxBytes),
                               {}};
        }
        // TakeResult and the destructor clear the pointer before they close, so the handle is not
        // closed a second time here.
        if (state->fetch == f) {
            state->fetch = nullptr;
            emscripten_fetch_close(f);
        }
    };
    attr.onprogress = [](emscripten_fetch_t* f) {
        auto* state = static_cast<BrowserFetch*>(f->userData);
        // The cap holds without a Content-Length too: what has arrived counts.
        if (DownloadRules::PassesCap(f->totalBytes, f->dataOffset + f->numBytes, state->maxBytes)) {
            // Only marks the state; the next TakeResult ends the transfer.
            state->tooLarge = true;
        }
    };
    fetch_->fetch = emscripten_fetch(&attr, url.c_str());
    // Without a handle no callback will come, so the failure is recorded here unless a result
    // already exists.
    if (fetch_->fetch == nullptr && !fetch_->result) {
        fetch_->result = DownloadResult{false, "the download could not be set up", {}};
    }
    return true;
}

// Gives the result exactly once; before that, and after it, the answer is nullopt.
std::optional<DownloadResult> WebDownload::TakeResult() {
    if (!running_ || !fetch_) {
        return std::nullopt;
    }
    BrowserFetch& state = *fetch_;
    // Stops are carried out here, between callbacks. If both reasons hold, the size is the one
    // reported.
    if (!state.result && state.fetch != nullptr && (state.tooLarge || cancel_)) {
        emscripten_fetch_t* f = state.fetch;
        state.result = DownloadResult{false,
                                      state.tooLarge ? DownloadRules::TooLargeText(state.maxBytes)
                                                     : std::string("the download was cancelled"),
                                      {}};
        // Result and pointer are settled before the close, because onerror may run inside it.
        state.fetch = nullptr;
        emscripten_fetch_close(f);
    }
    if (!state.result) {
        return std::nullopt;
    }
    // Moved out first, as the reset frees the state it lives in.
    std::optional<DownloadResult> out = std::move(state.result);
    fetch_.reset();
    running_ = false;
    return out;
}

// Takes effect at the next TakeResult; a result that has already arrived is still delivered.
void WebDownload::Cancel() {
    cancel_ = true;
}

// The state outlives this body, so an onerror run by the close still finds valid memory.
WebDownload::~WebDownload() {
    if (fetch_ && fetch_->fetch != nullptr) {
        emscripten_fetch_t* f = fetch_->fetch;
        fetch_->fetch = nullptr;
        fetch_->result = DownloadResult{false, "the download was cancelled", {}};
        emscripten_fetch_close(f);
    }
}
