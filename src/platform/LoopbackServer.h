#pragma once
// LoopbackServer: a real HTTP server on 127.0.0.1 and a port the system picks,
// answering every request with a scripted handler, for the HTTP tests. It
// keeps every request it received. Connections close after each answer, so
// the server stops at once when it goes away.
//
// A handler that must answer late (to test time-outs and a frame loop that
// keeps running) calls HoldUntilReleased, which returns once the test calls
// Release or the server goes away.
// For tests only. The handler runs on the server's threads; the accessors may
// be called from any thread.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  struct Received {
    std::string method;
    std::string path;  // without the query
    std::string body;
    httplib::Headers headers;
    bool Has(const std::string& header) const { return headers.count(header) > 0; }
    std::string Header(const std::string& header) const {
      auto it = headers.find(header);
      return it == headers.end() ? std::string() : it->second;
    }
  };

  explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        received_.push_back({request.method, request.path, request.body, request.headers});
      }
      handler_(request, response);
    };
    server_.Get(".*", answer);
    server_.Post(".*", answer);
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    EXPECT_GT(port_, 0) << "the loopback server could not bind";
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running())
      std::this_thread::yield();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    Release();
    server_.stop();
    thread_.join();
  }

  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  int CountOf(std::string_view path) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& request : received_)
      count += request.path == path ? 1 : 0;
    return count;
  }

  // Called by a handler: waits until Release (or the server's end).
  void HoldUntilReleased() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return release_; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }

  // A loopback port on which nobody listens (bound for a moment, then freed).
  static int UnusedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
    ::close(socket);
    return port;
  }

 private:
  Handler handler_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::vector<Received> received_;  // guarded by mutex_
  bool release_ = false;            // guarded by mutex_
  std::condition_variable released_;
};

}  // namespace platform
