// Runs the built `pusulam` against the built `pusulam-devserver`, both as child processes on
// loopback: the reads of the first main-menu visit as the server sees them, the stored copy of
// a text endpoint that a failed refresh leaves alone and a good one replaces, and a run with no
// content server at all. Each run follows a script on the app's own clock; nothing here waits
// on the wall clock except the watchdog that stops a child that hangs.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"
#include "platform/ScratchFolder.h"
#include "platform/SettingsDatabase.h"
#include "storage/CacheController.h"
#include "storage/Serializer.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

// The devserver on a free loopback port with the source tree's sample content, steered through
// its control endpoints.
class DevServer {
 public:
  DevServer() : process_(PUSULAM_DEVSERVER, {"--port", "0"}, ChildProcess::Read::Stdout) {
    const std::string line = process_.FirstLine();
    std::smatch match;
    if (std::regex_match(line, match, std::regex(R"(listening on 127\.0\.0\.1:(\d+))")))
      port_ = std::stoi(match[1]);
    EXPECT_GT(port_, 0) << "the devserver's first line: " << line;
  }

  int port() const { return port_; }
  std::string domain() const { return "localhost:" + std::to_string(port_); }
  std::string host() const { return "yks." + domain(); }
  std::string url(const std::string& path) const { return "http://" + host() + path; }

  void Misbehave(const json& rule) { Post("/__control/misbehave", rule.dump()); }
  void Reset() { Post("/__control/reset", "{}"); }
  // The logged requests to the content API, oldest first (pictures and the like left out).
  std::vector<json> ApiRequests() {
    httplib::Client client("127.0.0.1", port_);
    auto reply = client.Get("/__control/requests");
    EXPECT_TRUE(reply && reply->status == 200);
    std::vector<json> requests;
    if (!reply) return requests;
    const json log = json::parse(reply->body);
    for (const json& entry : log.at("requests")) {
      if (entry.at("path").get<std::string>().starts_with("/api/")) requests.push_back(entry);
    }
    return requests;
  }

 private:
  void Post(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", port_);
    auto reply = client.Post(path, body, "application/json");
    ASSERT_TRUE(reply) << path;
    ASSERT_EQ(reply->status, 200) << path << ": " << reply->body;
  }

  ChildProcess process_;
  int port_ = -1;
};

// The scripts: the guest path from a first start to the main menu, and a later start, which
// goes to the main menu by itself. Both stay there long enough (on the app's clock) for the
// reads the menu starts, and the refreshes behind them, to come back and be stored.
const std::string kFirstRun =
    "wait 1.5\ntap Misafir olarak devam et\nwait 0.3\ntap Evet\nwait 3\n"
    "expect-screen MainMenuCanvas\nwait 5\n";
const std::string kLaterRun = "wait 3\nexpect-screen MainMenuCanvas\nwait 5\n";

struct AppRun {
  int status;
  std::string errors;
};

AppRun RunApp(const std::string& domain, const fs::path& folder, const std::string& script) {
  const fs::path file = folder / "script.txt";
  std::ofstream(file) << script;
  ChildProcess app(PUSULAM_BINARY,
                   {"--headless", "--theme", "yks", "--content-domain", domain, "--data-dir",
                    (folder / "data").string(), "--script", file.string()},
                   ChildProcess::Read::Stderr);
  const int status = app.Wait();
  return {status, app.output()};
}

// Every value in the app's settings store of `folder`, read straight from its file.
std::map<std::string, std::string> StoredValues(const fs::path& folder) {
  platform::SettingsDatabase database(folder / "data" / "settings.db", {});
  platform::SettingsDatabase::StoredValues values;
  EXPECT_TRUE(database.Open(values));
  return {values.begin(), values.end()};
}

// The stored copy of `url` in the text cache, decoded; none when there is no entry.
std::optional<std::string> StoredText(const fs::path& folder, const std::string& url) {
  const auto values = StoredValues(folder);
  const auto found = values.find(storage::CacheController::TextKey(url, true));
  if (found == values.end()) return std::nullopt;
  const auto bytes = storage::Serializer::Base64DecodeSync(found->second);
  return storage::Serializer::DeSerialize<std::string>(bytes);
}

json SampleContent(const std::string& endpoint) {
  std::ifstream file(fs::path(PUSULAM_SERVER_CONTENT) / "yks" / (endpoint + ".json"));
  return json::parse(file);
}

// The pages the app reads of a paged list: from offset 0, 20 at a time, until it holds the
// list's total.
std::vector<std::string> PagesOf(const std::string& endpoint) {
  const int total = SampleContent(endpoint).at("total").get<int>();
  std::vector<std::string> paths;
  for (int offset = 0; offset == 0 || offset < total; offset += 20)
    paths.push_back("/api/" + endpoint + "/?offset=" + std::to_string(offset));
  return paths;
}

bool HasAppHeaders(const json& request) {
  const json& headers = request.at("headers");
  return headers.value("Accept-Language", "") == "en-US" &&
         headers.value("Accept", "") == "text/html, application/xhtml+xml, */*" &&
         headers.value("User-Agent", "") ==
             "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)";
}

std::vector<json> RequestsFor(const std::vector<json>& requests, const std::string& path) {
  std::vector<json> found;
  for (const json& r : requests) {
    if (r.at("path") == path) found.push_back(r);
  }
  return found;
}

TEST(ContentPipeline, FirstMainMenuVisitReadsTheHomeContentWithTheAppsHeaders) {
  DevServer server;
  ASSERT_GT(server.port(), 0);
  platform::ScratchFolder folder;
  const AppRun run = RunApp(server.domain(), folder.path(), kFirstRun);
  ASSERT_EQ(run.status, 0) << run.errors;

  std::vector<std::string> expected = {"/api/announcements/", "/api/exams/", "/api/sliders/"};
  for (const char* paged : {"lectures", "topics"}) {
    for (const std::string& page : PagesOf(paged))
      expected.push_back(page);
  }
  ASSERT_GT(expected.size(), 6u) << "the sample topics fill more than one page";
  const std::vector<json> requests = server.ApiRequests();
  std::vector<std::string> paths;
  for (const json& request : requests) {
    paths.push_back(request.at("path"));
    SCOPED_TRACE(request.dump());
    EXPECT_EQ(request.at("method"), "GET");
    EXPECT_EQ(request.at("host"), server.host());
    EXPECT_TRUE(HasAppHeaders(request));
  }
  // Each read once: nothing failed, so no read was sent a second time.
  EXPECT_THAT(paths, UnorderedElementsAreArray(expected));

  // The text endpoints' answers are stored as they arrived.
  for (const char* endpoint : {"exams", "sliders"}) {
    SCOPED_TRACE(endpoint);
    const auto stored =
        StoredText(folder.path(), server.url("/api/" + std::string(endpoint) + "/"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(json::parse(*stored), SampleContent(endpoint));
  }
}

TEST(ContentPipeline, StoredExamsComeFirstAndOnlyAGoodRefreshReplacesThem) {
  DevServer server;
  ASSERT_GT(server.port(), 0);
  platform::ScratchFolder folder;
  const std::string examsUrl = server.url("/api/exams/");
  // The first run gets an exams body of its own, so that the stored copy tells which answer
  // it came from.
  const std::string firstCopy =
      R"({"exams":[{"id":7,"name":"Deneme Sınavı","event_date":"2027-01-10T10:00:00+03:00"}]})";
  server.Misbehave({{"path", "/api/exams/"}, {"text", firstCopy}});
  const AppRun first = RunApp(server.domain(), folder.path(), kFirstRun);
  ASSERT_EQ(first.status, 0) << first.errors;
  ASSERT_EQ(StoredText(folder.path(), examsUrl), firstCopy);

  // Failing refresh: the stored copy is used and the background refresh goes out (primary
  // request with the app's headers, then the fallback without them), but nothing is stored.
  server.Reset();
  server.Misbehave({{"path", "/api/exams/"}, {"status", 500}});
  const AppRun failing = RunApp(server.domain(), folder.path(), kLaterRun);
  EXPECT_EQ(failing.status, 0) << failing.errors;
  const auto refreshes = RequestsFor(server.ApiRequests(), "/api/exams/");
  ASSERT_EQ(refreshes.size(), 2u);
  EXPECT_TRUE(HasAppHeaders(refreshes[0]));
  EXPECT_FALSE(HasAppHeaders(refreshes[1]));
  EXPECT_EQ(StoredText(folder.path(), examsUrl), firstCopy);

  // Good refresh: one request, and its answer, the sample file, replaces the stored copy.
  server.Reset();
  const AppRun good = RunApp(server.domain(), folder.path(), kLaterRun);
  EXPECT_EQ(good.status, 0) << good.errors;
  EXPECT_EQ(RequestsFor(server.ApiRequests(), "/api/exams/").size(), 1u);
  const auto stored = StoredText(folder.path(), examsUrl);
  ASSERT_TRUE(stored);
  EXPECT_EQ(json::parse(*stored), SampleContent("exams"));
}

// A loopback port that is bound but never listens: every connection to it is refused.
class DeadPort {
 public:
  DeadPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if (fd_ < 0 || bind(fd_, raw, length) != 0 || getsockname(fd_, raw, &length) != 0)
      throw std::runtime_error("cannot bind a loopback port");
    port_ = ntohs(address.sin_port);
  }
  DeadPort(const DeadPort&) = delete;
  DeadPort& operator=(const DeadPort&) = delete;
  ~DeadPort() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

TEST(ContentPipeline, WithoutAContentServerTheGuestStillReachesTheMainMenuQuietly) {
  DeadPort dead;
  platform::ScratchFolder folder;
  const AppRun run = RunApp("localhost:" + std::to_string(dead.port()), folder.path(),
                            kFirstRun + "expect-no-text Hata\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.errors, HasSubstr("quit after"));
  // Nothing arrived, so nothing was put in the text cache.
  for (const auto& [key, value] : StoredValues(folder.path()))
    EXPECT_FALSE(key.starts_with("text_")) << key;
}

}  // namespace
}  // namespace app
