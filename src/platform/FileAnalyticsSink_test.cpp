// The analytics file and collector: one JSON line per event with the user id
// and the parameters in order, kept across sinks, and the same line posted to
// a collector on loopback; a collector that is away loses the post, not the
// file line.

#include "platform/FileAnalyticsSink.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"
#include "platform/ScratchFolder.h"

namespace platform {
namespace {

// A collector on a loopback port that keeps the bodies posted to /__collect.
class Collector {
 public:
  Collector() {
    server_.Post("/__collect", [this](const httplib::Request& request, httplib::Response&) {
      std::lock_guard lock(mutex_);
      bodies_.push_back(request.body);
      types_.push_back(request.get_header_value("Content-Type"));
      arrived_.notify_all();
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running())
      std::this_thread::yield();
  }
  ~Collector() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/__collect"; }
  // The bodies once `count` have arrived; a watchdog fails instead of hanging.
  std::vector<std::string> Await(size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(20), [&] { return bodies_.size() >= count; });
    return bodies_;
  }
  std::vector<std::string> types() {
    std::lock_guard lock(mutex_);
    return types_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> bodies_;
  std::vector<std::string> types_;
};

TEST(FileAnalyticsSink, EachEventIsOneLineWithTheUserIdAndOrderedParameters) {
  ScratchFolder folder;
  const auto file = folder.path() / FileAnalyticsSink::kFileName;
  {
    FileAnalyticsSink sink(file, "");
    sink.LogEvent("app_start", {{"uid", "d1"}, {"firebaseId", ""}});
    sink.SetUserId("fb-9");
    sink.LogEvent("exception", {{"uid", "d1"}, {"firebaseId", "fb-9"}, {"message", "Hata: \"x\""}});
  }
  FileAnalyticsSink({file}, "").LogEvent("next_run", {});  // appended, not replaced

  const auto lines = ScratchFolder::ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  const auto second = nlohmann::ordered_json::parse(lines[1]);
  EXPECT_EQ(second["userId"], "fb-9");
  EXPECT_EQ(second["name"], "exception");
  EXPECT_EQ(second["parameters"].dump(),
            R"([{"name":"uid","value":"d1"},{"name":"firebaseId","value":"fb-9"},)"
            R"({"name":"message","value":"Hata: \"x\""}])");
  EXPECT_EQ(nlohmann::json::parse(lines[0])["userId"], "");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["parameters"], nlohmann::json::array());
  const std::string time = second["time"];
  EXPECT_EQ(time.size(), 24u) << time;  // 2024-05-01T09:30:00.123Z
  EXPECT_EQ(time.back(), 'Z');
}

TEST(FileAnalyticsSink, TurkishTextStaysAsItIsAndBrokenBytesDoNotLoseTheEvent) {
  const std::string line =
      FileAnalyticsSink::Line("t", "u", "ders", {{"message", "İnternet yok"}, {"raw", "a\xff"}});
  const auto parsed = nlohmann::json::parse(line);
  EXPECT_NE(line.find("İnternet yok"), std::string::npos);  // not escaped
  EXPECT_EQ(parsed["parameters"][1]["value"], "a\xEF\xBF\xBD");
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(FileAnalyticsSink, PostsEveryLineToTheCollectorInOrder) {
  ScratchFolder folder;
  const auto file = folder.path() / FileAnalyticsSink::kFileName;
  Collector collector;
  {
    FileAnalyticsSink sink(file, collector.url());
    for (int i = 0; i < 5; ++i)
      sink.LogEvent("event", {{"index", std::to_string(i)}});
    ASSERT_EQ(collector.Await(5).size(), 5u);
  }
  EXPECT_EQ(collector.Await(5),
            ScratchFolder::ReadLines(file));  // the same lines, in the same order
  EXPECT_EQ(collector.types().at(0), "application/json");
}

TEST(FileAnalyticsSink, ACollectorThatIsAwayLosesThePostButNotTheFileLine) {
  ScratchFolder folder;
  const auto file = folder.path() / FileAnalyticsSink::kFileName;
  std::string url;
  {
    Collector gone;  // a port that nobody listens on once this goes
    url = gone.url();
  }
  engine::LogCapture log;
  {
    FileAnalyticsSink sink(file, url);
    sink.LogEvent("first", {});
    sink.LogEvent("second", {});
  }  // the sender gives up on the waiting line once a post failed
  EXPECT_EQ(ScratchFolder::ReadLines(file).size(), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "did not take an event"), 1);
}

}  // namespace
}  // namespace platform
