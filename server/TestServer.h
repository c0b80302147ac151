// TestServer: a ContentServer running in the test's own process on a free port, serving the
// fixture content of server/testdata/content (or another folder), with a RecordingDelay, and
// small request helpers that send the Host header of a theme. For tests only; the test's
// thread only. Requests are sent exactly as written (no URL encoding by the client).

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <httplib.h>

#include "server/ContentServer.h"
#include "server/ContentStore.h"
#include "server/RecordingDelay.h"

namespace devserver {

class TestServer {
 public:
  static std::filesystem::path FixtureContent() {
    return std::filesystem::path(PUSULAM_SERVER_TESTDATA) / "content";
  }

  explicit TestServer(const std::filesystem::path& content = FixtureContent())
      : delay_(std::make_shared<RecordingDelay>()),
        server_(ContentStore::Load(content), {.delay = delay_, .onServingFailed = nullptr}),
        port_(server_.Start(0)) {}

  int port() const { return port_; }
  const RecordingDelay& delay() const { return *delay_; }
  // "yks" -> "yks.localhost:PORT"
  std::string Host(const std::string& theme) const {
    return theme + ".localhost:" + std::to_string(port_);
  }

  httplib::Client Client() const {
    httplib::Client client(ContentServer::kAddress, port_);
    client.set_url_encode(false);
    return client;
  }
  httplib::Result Get(const std::string& theme, const std::string& target,
                      httplib::Headers headers = {}) const {
    headers.emplace("Host", Host(theme));
    return Client().Get(target.c_str(), headers);
  }
  httplib::Result Post(const std::string& target, const std::string& body) const {
    return Client().Post(target.c_str(), body, "application/json");
  }
  // Adds a misbehaviour rule; the result is the control endpoint's status.
  int Misbehave(const std::string& rule) const {
    auto result = Post("/__control/misbehave", rule);
    return result ? result->status : -1;
  }

 private:
  std::shared_ptr<RecordingDelay> delay_;
  ContentServer server_;
  int port_;
};

}  // namespace devserver
