// The content side of ContentServer over loopback HTTP: paging and parameters of the content
// endpoints, routing by Host header, pictures and their content types, paths that try to
// leave the content folder, and stopping while replies are held back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ScratchFolder.h"
#include "server/ContentServer.h"
#include "server/ContentStore.h"
#include "server/Json.h"
#include "server/TestServer.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Binary mode keeps every byte as stored, so the result can be compared with a served picture. A
// file that cannot be opened gives an empty string, not an error, and the comparison with the
// reply then has to show it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Both ends are included: Range(21, 25) gives the five ids 21 to 25.
std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id)
    ids.push_back(id);
  return ids;
}

// Keeps the order of the list, so comparing the result also checks the order of the entries. An
// entry without a numeric id makes at() or get() throw, which fails the test.
std::vector<int> Ids(const Json& list) {
  std::vector<int> ids;
  for (const auto& entry : list)
    ids.push_back(entry.at("id").get<int>());
  return ids;
}

// GoogleTest builds a new fixture object, and so a new server_, for each TEST_F. The test of
// picture paths relies on this: it expects the request log to hold its own requests and no others.
class ContentServerTest : public ::testing::Test {
 protected:
  // The body of a 200 reply, parsed; a failed expectation otherwise.
  Json GetJson(const std::string& theme, const std::string& target) {
    auto result = server_.Get(theme, target);
    // The result is empty when no HTTP reply came, so it must be tested before it is dereferenced.
    // The null Json returned here makes a caller's at() throw, which ends that test.
    if (!result) {
      ADD_FAILURE() << target << ": no reply";
      return {};
    }
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function that returns Json.
    EXPECT_EQ(result->status, 200) << target << ": " << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=utf-8");
    return Json::parse(result->body);
  }
  int Status(const std::string& theme, const std::string& target) {
    auto result = server_.Get(theme, target);
    // -1 is no HTTP status, so a missing reply differs from whatever status a case expects.
    return result ? result->status : -1;
  }

  TestServer server_;
};

TEST_F(ContentServerTest, PagedEndpointsSliceTwentyEntriesFromTheOffsetAndCountAll) {
  struct Case {
    std::string target;
    std::string listKey;
    std::vector<int> ids;
    std::optional<int> total;  // none: the body has no total
  };
  // The fixture's ids count from 1, so offset n starts at id n + 1: offset 3 gives 4 to 23, a full
  // page of 20, and offset 20 of 25 entries leaves 21 to 25. An offset at or past the end is no
  // error but an empty list, and total still counts all entries (25 at offset 25). An unknown or
  // absent topic gives an empty list with total 0.
  const std::vector<Case> cases = {
      {"/api/free_tests/?offset=0", "free_tests", Range(1, 20), std::nullopt},
      {"/api/free_tests/?offset=20", "free_tests", Range(21, 25), std::nullopt},
      {"/api/free_tests/", "free_tests", Range(1, 20), std::nullopt},
      {"/api/free_tests/?offset=40", "free_tests", {}, std::nullopt},
      {"/api/topics/?offset=0", "topics", Range(1, 20), 25},
      {"/api/topics/?offset=20", "topics", Range(21, 25), 25},
      {"/api/topics/?offset=3", "topics", Range(4, 23), 25},
      {"/api/topics/?offset=25", "topics", {}, 25},
      {"/api/publications/?offset=0", "publications", Range(1, 2), std::nullopt},
      {"/api/notifications/?offset=0", "notifications", Range(1, 3), 3},
      {"/api/lectures/?offset=0", "lectures", {1}, 1},
      {"/api/other_apps/?offset=0&environment=Android", "other_apps", {1}, std::nullopt},
      {"/api/other_apps/?offset=0&environment=IOS", "other_apps", {1}, std::nullopt},
      {"/api/handy_flash_cards/?offset=0&topic=12", "handy_flash_cards", Range(101, 120), 22},
      {"/api/handy_flash_cards/?offset=20&topic=12", "handy_flash_cards", Range(121, 122), 22},
      {"/api/handy_flash_cards/?offset=0&topic=13", "handy_flash_cards", {200}, 1},
      {"/api/handy_flash_cards/?offset=0&topic=99", "handy_flash_cards", {}, 0},
      {"/api/handy_flash_cards/?offset=0", "handy_flash_cards", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    Json body = GetJson("yks", c.target);
    // at() throws when the list key is absent, so the cases that expect no ids still require an
    // empty list in the body.
    EXPECT_THAT(Ids(body.at(c.listKey)), ElementsAreArray(c.ids));
    if (c.total) {
      // The default of -1 turns a missing total into a failed expectation with the case's trace,
      // where at() would throw and skip the remaining cases.
      EXPECT_EQ(body.value("total", -1), *c.total);
    } else {
      EXPECT_FALSE(body.contains("total"));
    }
  }
}

TEST_F(ContentServerTest, SettingsAnswerTheNamedSettingOrAnEmptyList) {
  Json about = GetJson("yks", "/api/settings/?name=about_app");
  // ASSERT stops the test here, because the next lines read the first entry.
  ASSERT_EQ(about.at("settings").size(), 1u);
  EXPECT_EQ(about["settings"][0]["name"], "about_app");
  // The dotless i takes two bytes in UTF-8, so this also checks that text outside ASCII arrives
  // unchanged.
  EXPECT_THAT(about["settings"][0]["value"].get<std::string>(), HasSubstr("sınavına"));
  for (const std::string target : {"/api/settings/?name=no_such_setting", "/api/settings/"}) {
    SCOPED_TRACE(target);
    // The whole body is compared, so an extra key such as total would fail as well.
    EXPECT_EQ(GetJson("yks", target), Json::parse(R"({"settings": []})"));
  }
}

TEST_F(ContentServerTest, UnpagedEndpointsAnswerTheirFileAsItIsInItsKeyOrder) {
  const fs::path yks = TestServer::FixtureContent() / "yks";
  // The case with offset=20 shows that an endpoint without paging ignores the parameter and still
  // sends its whole file.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/api/exams/", "exams.json"},
      {"/api/exams/?offset=20", "exams.json"},
      {"/api/sliders/", "sliders.json"},
      {"/api/announcements/", "announcements.json"},
      {"/api/notification_ads/", "notification_ads.json"},
  };
  for (const auto& [target, file] : cases) {
    SCOPED_TRACE(target);
    // ordered_json compares keys in order, so a reordered body fails too.
    EXPECT_EQ(GetJson("yks", target), Json::parse(ReadFile(yks / file)));
  }
}

TEST_F(ContentServerTest, TheHostHeaderPicksTheThemeAndAnUnknownHostGets404) {
  const std::string port = std::to_string(server_.port());
  struct Case {
    std::string host;
    std::optional<std::string> firstExam;  // none: 404
  };
  const std::vector<Case> cases = {
      {"yks.localhost:" + port, "TYT"},
      {"kpss.localhost:" + port, "KPSS Genel Yetenek"},
      {"YKS.Localhost:1", "TYT"},  // port and letter case do not matter
      {"yks.localhost", "TYT"},
      {"yks.localhost.:" + port, "TYT"},
      {"yds.localhost:" + port, std::nullopt},  // no such theme folder
      {"common.localhost:" + port, std::nullopt},
      {"localhost:" + port, std::nullopt},
      {"127.0.0.1:" + port, std::nullopt},
      {"yks.example.com:" + port, std::nullopt},
      {"yks.kpss.localhost:" + port, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    // The Host header is written out here instead of being built from a theme name, so that odd
    // spellings and foreign names reach the router exactly as listed.
    auto result = server_.Client().Get("/api/exams/", {{"Host", c.host}});
    ASSERT_TRUE(result);
    if (!c.firstExam) {
      EXPECT_EQ(result->status, 404);
      // An unknown path or a missing file also gives 404; the text proves that it was the host
      // that was refused.
      EXPECT_THAT(result->body, HasSubstr("unknown host"));
      continue;
    }
    ASSERT_EQ(result->status, 200);
    EXPECT_EQ(Json::parse(result->body)["exams"][0]["name"], *c.firstExam);
  }
}

TEST_F(ContentServerTest, WrongPathsMethodsAndOffsetsAreRefused) {
  struct Case {
    std::string theme;
    std::string target;
    int status;
  };
  // An offset must be plain digits: %2B20 decodes to "+20", and even that sign is refused. An
  // offset that is present but empty gives 400, while leaving the parameter out gives the first
  // page.
  const std::vector<Case> cases = {
      {"kpss", "/api/topics/?offset=0", 404},  // the kpss fixture has no topics.json
      {"yks", "/api/exams", 404},              // the endpoints end in a slash
      {"yks", "/api/no_such_endpoint/", 404},
      {"yks", "/", 404},
      {"yks", "/api/topics/?offset=abc", 400},
      {"yks", "/api/topics/?offset=-1", 400},
      {"yks", "/api/topics/?offset=1.5", 400},
      {"yks", "/api/topics/?offset=", 400},
      {"yks", "/api/free_tests/?offset=%2B20", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme + " " + c.target);
    EXPECT_EQ(Status(c.theme, c.target), c.status);
  }
  // Host and path are both valid, so the method alone can cause the 405. ContentServer::Answer
  // checks the host first; with an unknown one this POST would get 404.
  auto post = server_.Client().Post("/api/exams/", {{"Host", server_.Host("yks")}}, "a=1",
                                    "application/x-www-form-urlencoded");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 405);
}

TEST_F(ContentServerTest, PicturesComeFromTheThemeFolderFirstThenCommonWithTheirType) {
  const fs::path content = TestServer::FixtureContent();
  struct Case {
    std::string theme;
    std::string picture;
    fs::path file;  // empty: 404
    std::string type;
  };
  const std::vector<Case> cases = {
      {"yks", "sliders/yks_1.jpg", content / "yks/images/sliders/yks_1.jpg", "image/jpeg"},
      {"yks", "shared.png", content / "yks/images/shared.png", "image/png"},
      {"kpss", "shared.png", content / "common/images/shared.png", "image/png"},
      {"kpss", "logo.svg", content / "common/images/logo.svg", "image/svg+xml"},
      {"yks", "icons/star.png", content / "common/images/icons/star.png", "image/png"},
      {"kpss", "sliders/yks_1.jpg", {}, ""},  // the yks folder is not kpss's
      {"yks", "missing.png", {}, ""},
      {"yks", "sliders", {}, ""},
      {"yks", "", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme + " " + c.picture);
    // The "common" in this prefix is a fixed part of the address and does not select the common
    // folder: the theme's own pictures are asked for under it too.
    auto result = server_.Get(c.theme, "/uploads/images/common/" + c.picture);
    ASSERT_TRUE(result);
    if (c.file.empty()) {
      EXPECT_EQ(result->status, 404);
      continue;
    }
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
    EXPECT_EQ(result->body, ReadFile(c.file));
  }
  // The theme's own shared.png differs from the common one, so the order above is tested.
  EXPECT_NE(ReadFile(content / "yks/images/shared.png"),
            ReadFile(content / "common/images/shared.png"));
}

// The server acts on the decoded path, so "%2e%2e/outside.png" and "..%2foutside.png" both arrive
// as "../outside.png" and must be refused like the plain form.
TEST_F(ContentServerTest, PicturePathsThatCouldLeaveTheImageFoldersGet404) {
  // yks/outside.png is a picture outside the image folders that each path aims at.
  const std::vector<std::string> pictures = {
      "../outside.png",
      "%2e%2e/outside.png",
      "..%2foutside.png",
      "..%5coutside.png",
      "sliders/../../outside.png",
      "icons/../shared.png",  // stays inside, yet a ".." segment is refused outright
      "./shared.png",
      "/shared.png",
      "%2fshared.png",
      "icons//star.png",
      "shared.png%00.png",
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture);
    const std::string target = "/uploads/images/common/" + picture;
    EXPECT_EQ(Status("yks", target), 404);
  }
  // The requests reached the server as written, not tidied up by the client.
  auto log = Json::parse(server_.Client().Get("/__control/requests")->body)["requests"];
  // Requests under /__control/ are not logged, so the request that fetches the log does not add to
  // the count. The sizes must match before the loop indexes both lists.
  ASSERT_EQ(log.size(), pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i)
    EXPECT_EQ(log[i]["path"], "/uploads/images/common/" + pictures[i]);
}

TEST(ContentServerLinks, ASymbolicLinkServesOnlyWhatStaysInsideTheImageFolder) {
  platform::ScratchFolder folder;
  const fs::path images = folder.path() / "yks" / "images";
  fs::create_directories(images);
  const fs::path picture = TestServer::FixtureContent() / "common/images/shared.png";
  fs::copy_file(picture, images / "real.png");
  fs::copy_file(picture, folder.path() / "yks" / "secret.png");
  fs::create_symlink("real.png", images / "alias.png");
  // A relative link target is resolved from the link's own folder, so this one leads to
  // yks/secret.png, one level above images. That file exists, so the 404 below cannot come from a
  // dangling link.
  fs::create_symlink("../secret.png", images / "escape.png");
  // The scratch folder has no JSON files and no common folder. It still loads, since LoadTheme
  // skips absent files, and yks/images is the one folder searched for pictures.
  TestServer server(folder.path());
  auto alias = server.Get("yks", "/uploads/images/common/alias.png");
  ASSERT_TRUE(alias);
  EXPECT_EQ(alias->status, 200);
  EXPECT_EQ(alias->body, ReadFile(picture));
  auto escape = server.Get("yks", "/uploads/images/common/escape.png");
  ASSERT_TRUE(escape);
  EXPECT_EQ(escape->status, 404);
}

// With the real delay: replies held back for minutes leave the control endpoints answering
// (each held reply occupies a worker), and Stop ends them instead of waiting.
TEST(ContentServerStop, HeldBackRepliesLeaveControlAnsweringAndStopCutsThemShort) {
  // Must also stay well below ContentServer::kWorkers: of 64 workers, 24 held replies leave 40 for
  // the control requests.
  constexpr size_t kHeld = 24;  // more than httplib's default pool on most machines
  // Without Options the server makes its own InterruptibleDelay, which is the one that Stop cuts
  // short.
  ContentServer server(ContentStore::Load(TestServer::FixtureContent()));
  const int port = server.Start(0);
  httplib::Client control(ContentServer::kAddress, port);
  ASSERT_EQ(control
                .Post("/__control/misbehave", R"({"path": "/api/exams/", "delay_ms": 600000})",
                      "application/json")
                ->status,
            200);
  std::vector<std::future<httplib::Result>> held;
  for (size_t i = 0; i < kHeld; ++i) {
    // The async policy forces a thread for each request; a deferred task would not send anything
    // until get() is called.
    held.push_back(std::async(std::launch::async, [port] {
      httplib::Client client(ContentServer::kAddress, port);
      // Longer than the ten-minute delay, so a client does not give up first and free its worker.
      client.set_read_timeout(std::chrono::minutes(15));
      return client.Get("/api/exams/", {{"Host", "yks.localhost"}});
    }));
  }
  // Each request is logged before its reply is held back; then a control request still gets
  // its answer. The wait has a generous watchdog, not a timing.
  auto answered = std::async(std::launch::async, [&control] {
    for (;;) {
      auto log = control.Get("/__control/requests");
      // Once the server is stopped this request fails, which ends the loop even if the expected
      // count was never reached.
      if (!log) return false;
      if (Json::parse(log->body)["requests"].size() == kHeld) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto rules = control.Get("/__control/rules");
    return rules && rules->status == 200;
  });
  const bool inTime = answered.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  EXPECT_TRUE(inTime) << "the control endpoints stopped answering";
  // Stop runs on another thread so that the wait below can put a limit on it.
  auto stopped = std::async(std::launch::async, [&server] { server.Stop(); });
  // Without the cut the stop would take ten minutes.
  ASSERT_EQ(stopped.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  if (inTime) EXPECT_TRUE(answered.get());
  // What the cut-off requests received is not checked, only that each of them comes to an end.
  for (auto& reply : held)
    reply.get();
}

}  // namespace
}  // namespace devserver
