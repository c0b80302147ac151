// ContentServer: pusulam-devserver's HTTP server on 127.0.0.1. It stands in for every theme's
// content server and picture host: the Host header picks the theme (ThemeRouter), the content
// endpoints answer from the content folder (ContentApi), pictures come from its image folders
// (PictureFiles). On the same port, under any host:
//   POST /__collect     takes analytics events (EventCollector); 200 {"stored": N}
//   /__control/...      steers the server for tests (ControlApi: misbehaviour rules, request
//                       log, collected events, reset)
// Every other request is logged (RequestLog) and may be changed by a misbehaviour rule
// (Misbehaviour), which is applied after the normal reply is made.
// Error replies are JSON {"detail": ...}: 404 for an unknown host, path, picture or a path
// leading out of the content folder, 405 for a method other than GET or HEAD on content.
//
// Ownership and threads: the owner calls Start and Stop from one thread. Start serves on a
// thread of its own; requests run on httplib's worker threads, which touch only the constant
// content and the locked state above. Stop (also run by the destructor) ends held-back
// replies, stops the server and joins its thread, so no handler outlives the object.
// A server starts once.

#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <httplib.h>

#include "server/ContentStore.h"
#include "server/ControlApi.h"
#include "server/Delay.h"
#include "server/EventCollector.h"
#include "server/HttpServer.h"
#include "server/InterruptibleDelay.h"
#include "server/Misbehaviour.h"
#include "server/Reply.h"
#include "server/RequestLog.h"
#include "server/ThemeRouter.h"

namespace devserver {

class ContentServer {
 public:
  // The port cannot be bound; what() is one line with the address and the reason.
  class StartError : public std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  struct Options {
    // How replies are held back; null: real time, cut short by Stop.
    std::shared_ptr<Delay> delay;
    // Called on the serving thread if serving ends without Stop having been called.
    std::function<void()> onServingFailed;
  };

  static constexpr const char* kAddress = "127.0.0.1";
  static constexpr std::string_view kCollectPath = "/__collect";
  static constexpr size_t kWorkers = 64;  // requests served at once

  explicit ContentServer(ContentStore store, Options options = {});
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds 127.0.0.1:port (0: a free port) and starts serving; returns the bound port.
  // Throws StartError. REQUIRES: not started before.
  int Start(int port);
  // Safe to call more than once and when never started.
  void Stop();

 private:
  void Handle(const httplib::Request& request, httplib::Response& response);
  Reply Answer(const httplib::Request& request);
  Reply Collect(const httplib::Request& request);
  static Json Describe(const httplib::Request& request);
  static void Write(Reply reply, httplib::Response& response);
  static std::string BindFailure(int port);

  // Constant after construction.
  const ContentStore store_;
  const ThemeRouter router_;
  const Options options_;
  std::shared_ptr<Delay> delay_;
  std::shared_ptr<InterruptibleDelay> ownDelay_;  // null when options_.delay is given

  // Locked state, shared by request threads.
  Misbehaviour misbehaviour_;
  RequestLog log_;
  EventCollector collector_;
  ControlApi control_{misbehaviour_, log_, collector_};

  // Owner's thread only.
  HttpServer server_;  // its handlers refer to the members above
  std::thread serving_;
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> servingEnded_ = false;  // written by the serving thread
};

}  // namespace devserver
