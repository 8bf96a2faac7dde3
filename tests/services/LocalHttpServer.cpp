/*
 * Answers HTTP requests on the loopback address from a single background thread, with behaviour
 * chosen per path. The constructor binds the port and starts Run, which accepts one client at a
 * time and passes it to Handle. Handle reads the request head, notes the path, looks up its route
 * and plays that route out before the connection is closed. Routes and the request log are shared
 * with the test thread under one mutex, while the atomic stop flag ends the waiting loops when the
 * server is destroyed.
 */
#include "services/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace zxtest {

namespace {

// Returns an open descriptor that the caller must close, and throws if there is no socket or the
// bind fails.
int BindLoopback(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("no socket");
    }
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot bind 127.0.0.1");
    }
    // Port 0 in the bind lets the system choose, so the real number is known only by asking the
    // socket afterwards.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

bool SendAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error return; without it SIGPIPE could end the whole test
        // process.
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = BindLoopback(&port_);
    ::listen(listener_, 8);
    // Started last, because Run uses the listening socket at once.
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: the flag lets Run leave its loop, join waits for that, and only then is
    // the socket closed that Run was polling.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LocalHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void LocalHttpServer::Set(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<std::string> LocalHttpServer::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int LocalHttpServer::UnusedPort() {
    int port = 0;
    int fd = BindLoopback(&port);
    ::close(fd);
    return port;
}

void LocalHttpServer::Run() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop flag. A bare accept would block with no
        // client, and the destructor's join would never return.
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0) {
            Handle(client);
            ::close(client);
        }
    }
}

void LocalHttpServer::Handle(int client) {
    std::string request;
    char buffer[2048];
    // The head ends at the first blank line and may arrive in pieces. The size limit stops an
    // endless head, and a client that stays silent for a second is dropped without an answer.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) {
            return;
        }
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    size_t start = request.find(' ');
    size_t end = request.find(' ', start + 1);
    // For "GET /nf_4.jpg HTTP/1.1" the spaces are at 3 and 13, so this takes 9 characters from
    // position 4: "/nf_4.jpg".
    std::string path = request.substr(start + 1, end - start - 1);
    Route route;
    {
        // The route is copied so that the lock is free again before sending; a stalled or endless
        // answer would otherwise block Set and Requests. The path is logged before the answer, so
        // a test can see that a stalled request has arrived.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(path);
        auto it = routes_.find(path);
        route = it != routes_.end() ? it->second : Route{Kind::NotFound, {}};
    }
    switch (route.kind) {
        case Kind::Serve: {
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                               std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n";
            // The body is sent only if the whole head went out.
            SendAll(client, head.data(), head.size()) &&
                SendAll(client, route.body.data(), route.body.size());
            break;
        }
        case Kind::NotFound: {
            std::string head =
                "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
            SendAll(client, head.data(), head.size());
            break;
        }
        case Kind::Stall:
            // Wait until the client hangs up (its timeout) or the server stops.
            while (!stop_) {
                pollfd p{client, POLLIN, 0};
                // Anything more the client sends is read and dropped; a recv result of 0 or less
                // means that it has gone.
                if (::poll(&p, 1, 20) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) {
                    break;
                }
            }
            break;
        case Kind::Endless: {
            std::string head =
                "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\n\r\n";
            if (!SendAll(client, head.data(), head.size())) {
                break;
            }
            std::vector<char> chunk(64 * 1024, 'x');
            // Ends when the client closes and a send fails, or when the server is told to stop
            // between two chunks.
            while (!stop_ && SendAll(client, chunk.data(), chunk.size())) {
            }
            break;
        }
    }
}

}  // namespace zxtest
