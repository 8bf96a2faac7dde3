#pragma once
// Fetches one file over http or https on a worker thread. The main thread
// starts it and polls for the result once a frame; nothing is called back
// from the worker, so the caller's callback runs on the main thread.
//
// The transfer is bounded: only http and https (redirects included), a
// connect and a total timeout, and a size cap that holds even when the server
// sends no Content-Length. HTTP error statuses count as failures.
//
// In the browser build the browser itself fetches (emscripten_fetch, no thread):
// the same rules, with the total timeout standing for both timeouts, and no
// blocking Fetch.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct DownloadSettings {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    size_t maxBytes = 2u * 1024u * 1024u;
};

struct DownloadResult {
    bool ok = false;
    std::string error;  ///< why it failed; empty when ok
    std::vector<uint8_t> bytes;
};

class WebDownload {
public:
    WebDownload() = default;
    /// Cancels a running transfer and waits for its thread.
    ~WebDownload();
    WebDownload(const WebDownload&) = delete;
    WebDownload& operator=(const WebDownload&) = delete;

    /// Starts the transfer; false when one is still running.
    bool Start(const std::string& url, const DownloadSettings& settings);
    bool IsRunning() const { return running_; }
    /// The result once the transfer has ended (then the download is idle
    /// again); nothing while it runs or when none was started.
    std::optional<DownloadResult> TakeResult();
    /// Stops a running transfer soon; its result reads as failed.
    void Cancel();

#ifndef __EMSCRIPTEN__
    /// The transfer itself, blocking (the worker runs it; benchmarks and the
    /// fuzz target can too). `cancel` may be null.
    static DownloadResult Fetch(const std::string& url, const DownloadSettings& settings,
                                const std::atomic<bool>* cancel);
#endif

private:
#ifdef __EMSCRIPTEN__
    struct BrowserFetch;
    std::shared_ptr<BrowserFetch> fetch_;
#endif
    std::thread worker_;
    std::mutex mutex_;
    std::optional<DownloadResult> result_;  // guarded by mutex_
    std::atomic<bool> cancel_{false};
    bool running_ = false;  // main thread only
};
