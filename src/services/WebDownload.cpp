/*
 * Runs one bounded transfer through libcurl, either blocking in Fetch or on a worker thread
 * through Start. The worker leaves its outcome in result_ under mutex_; TakeResult moves it out,
 * joins the thread and makes the object idle again. The atomic cancel_ is the one signal sent to a
 * running transfer, and curl's progress callback polls it.
 */
#include "services/WebDownload.h"

#include "platform/Curl.h"
#include "services/DownloadRules.h"

namespace {

struct Transfer {
    std::vector<uint8_t>* bytes;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

size_t OnData(char* data, size_t size, size_t count, void* context) {
    auto* t = static_cast<Transfer*>(context);
    size_t n = size * count;
    // Compared by subtraction, which cannot wrap because the held bytes never exceed the cap. With
    // a cap of 10 and 8 held, a chunk of 2 fits and a chunk of 3 is refused.
    if (n > t->maxBytes - t->bytes->size()) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->bytes->insert(t->bytes->end(), data, data + n);
    return n;
}

int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(context);
    // A nonzero answer makes curl give up with CURLE_ABORTED_BY_CALLBACK.
    return t->cancel != nullptr && t->cancel->load() ? 1 : 0;
}

}  // namespace

DownloadResult WebDownload::Fetch(const std::string& url, const DownloadSettings& settings,
                                  const std::atomic<bool>* cancel) {
    DownloadResult result;
    if (!DownloadRules::IsFetchable(url)) {
        result.error = DownloadRules::RefusedText();
        return result;
    }
    const zx::Curl* lib = zx::Curl::Get();
    CURL* curl = lib != nullptr ? lib->easyInit() : nullptr;
    if (curl == nullptr) {
        result.error = "the download could not be set up";
        return result;
    }
    Transfer transfer{&result.bytes, settings.maxBytes, false, cancel};
    char errorText[CURL_ERROR_SIZE] = {0};
    lib->easySetopt(curl, CURLOPT_URL, url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
    // Refuses early when the server announces its size; OnData holds the cap when it does not.
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
    lib->easySetopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its timeouts, which do not mix with worker threads.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls OnProgress only with this off, so cancelling depends on it.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    CURLcode code = lib->easyPerform(curl);
    lib->easyCleanup(curl);

    if (code == CURLE_OK) {
        result.ok = true;
        return result;
    }
    result.bytes.clear();
    // Our own stop in OnData reaches curl as a plain write error, so the flag is asked before the
    // code.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = DownloadRules::TooLargeText(settings.maxBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "the download was cancelled";
    } else if (errorText[0] != '\0') {
        result.error = errorText;
    } else {
        result.error = lib->easyStrerror(code);
    }
    return result;
}

bool WebDownload::Start(const std::string& url, const DownloadSettings& settings) {
    // Stays set after the transfer ends, until TakeResult has collected the result.
    if (running_) {
        return false;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    cancel_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        result_.reset();
    }
    running_ = true;
    // The url and settings are copied, since the caller's may be gone while the worker runs.
    worker_ = std::thread([this, url, settings] {
        DownloadResult r = Fetch(url, settings, &cancel_);
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = std::move(r);
    });
    return true;
}

std::optional<DownloadResult> WebDownload::TakeResult() {
    std::optional<DownloadResult> out;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        out.swap(result_);
    }
    if (out) {
        // The worker has already stored its result, so this waits only for the thread to finish.
        worker_.join();
        running_ = false;
    }
    return out;
}

void WebDownload::Cancel() {
    cancel_ = true;
}

WebDownload::~WebDownload() {
    cancel_ = true;
    // The worker uses this object's members, so it must end before they are destroyed.
    if (worker_.joinable()) {
        worker_.join();
    }
}
