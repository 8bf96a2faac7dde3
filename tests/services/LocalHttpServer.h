#pragma once
// A small HTTP server on 127.0.0.1 for the download tests: one thread, one
// connection at a time, routes by path. The port is chosen by the system.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zxtest {

class LocalHttpServer {
public:
    enum class Kind {
        Serve,     ///< 200 with the body and its Content-Length
        NotFound,  ///< 404
        Stall,     ///< reads the request, then sends nothing until the client gives up
        Endless,   ///< 200 without Content-Length, bytes until the client stops reading
    };
    struct Route {
        Kind kind = Kind::Serve;
        std::vector<uint8_t> body;
    };

    LocalHttpServer();
    ~LocalHttpServer();

    /// "http://127.0.0.1:PORT/"
    std::string BaseUrl() const;
    void Set(const std::string& path, Route route);
    /// Paths requested so far, in order.
    std::vector<std::string> Requests();

    /// A port on which nothing listens (bound once, then closed).
    static int UnusedPort();

private:
    void Run();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace zxtest
