#pragma once
// RequestTest: a fixture for the request layer's tests: a frame loop on a
// manual clock with the main-thread dispatcher, the real HTTP adapters on
// libcurl, and a loopback server that answers each path with a scripted reply,
// one for the primary path (known by its User-Agent) and one for the fallback.
// Log lines are captured.
// For tests only.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "content/AsyncWWW.h"
#include "core/MainThreadHelper.h"
#include "engine/LogCapture.h"
#include "engine/TestLoop.h"
#include "platform/CurlHttpClient.h"
#include "platform/CurlWebRequests.h"
#include "platform/HttpWorkers.h"
#include "platform/LoopbackServer.h"
#include "platform/Platform.h"

namespace content {

class RequestTest : public ::testing::Test {
 protected:
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool hold = false;  // answer only once the test releases the server
    int delayMs = 0;    // answer this late
  };

  RequestTest()
      : server([this](const httplib::Request& request, httplib::Response& response) {
          Answer(request, response);
        }) {
    loop.scene().CreateObject("MainThreadHelper").AddComponent<core::MainThreadHelper>();
    platform::Platform::Install({.http = &http, .web = &web});
  }
  ~RequestTest() override { platform::Platform::Uninstall(); }

  // Both paths of `path` answer `reply`.
  void Route(const std::string& path, Reply reply) { Route(path, reply, reply); }
  void Route(const std::string& path, Reply primary, Reply fallback) {
    std::lock_guard lock(mutex);
    routes[path] = {primary, fallback};
  }
  std::string Url(const std::string& path) const { return server.Url(path); }
  std::string RefusedUrl() const {
    return "http://127.0.0.1:" + std::to_string(platform::LoopbackServer::UnusedPort()) + "/x";
  }

  // Runs frames until `task` is done (a real-time watchdog fails the test).
  template <class T>
  T Finish(engine::Task<T>& task) {
    if (!loop.RunUntilWorkDone([&] { return task.IsDone(); })) {
      ADD_FAILURE() << "the request never completed";
      return T{};
    }
    return task.Result();
  }

  // How many captured lines begin with "[VERB] " and contain `fragment`.
  int VerboseLines(const std::string& fragment = {}) const {
    int count = 0;
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Error && line.text.starts_with("[VERB] ") &&
          line.text.find(fragment) != std::string::npos)
        ++count;
    }
    return count;
  }
  static bool IsPrimary(const platform::LoopbackServer::Received& request) {
    return request.Header("User-Agent") == AsyncWWW::PrimaryHeaders()[2].second;
  }

  // Declared first: the server's threads use them until it is gone.
  std::mutex mutex;
  std::map<std::string, std::pair<Reply, Reply>> routes;  // guarded by mutex

  engine::LogCapture log;
  engine::TestLoop loop;
  platform::LoopbackServer server;
  platform::HttpWorkers http{std::make_unique<platform::CurlHttpClient>()};
  platform::CurlWebRequests web;

 private:
  void Answer(const httplib::Request& request, httplib::Response& response) {
    const bool primary =
        request.get_header_value("User-Agent") == AsyncWWW::PrimaryHeaders()[2].second;
    Reply reply;
    {
      std::lock_guard lock(mutex);
      auto it = routes.find(request.path);
      if (it == routes.end()) {
        response.status = 404;
        return;
      }
      reply = primary ? it->second.first : it->second.second;
    }
    if (reply.hold) server.HoldUntilReleased();
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
  }
};

}  // namespace content
