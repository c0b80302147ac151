// The text cache in front of the raw text endpoints: a stored copy is handed
// out at once and refreshed from the server in the background; without one
// the server's text is returned and stored.

#include "content/APIController.h"

#include <gtest/gtest.h>

#include "content/ContentApiTest.h"
#include "storage/Hash.h"
#include "storage/Serializer.h"

namespace content {
namespace {

class APIControllerTest : public ContentApiTest {
 protected:
  static std::string ExamsUrl() {
    return core::APIConstants::URL() + std::string(core::APIConstants::EXAMS);
  }
  static std::string Key(const std::string& url) { return "text_" + storage::Hash::MD5(url); }
  // The text stored under `url`'s entry, or none.
  std::optional<std::string> Stored(const std::string& url) const {
    if (!store.HasKey(Key(url))) return std::nullopt;
    return storage::Serializer::DeSerialize<std::string>(
        storage::Serializer::Base64DecodeSync(store.GetString(Key(url))));
  }
};

TEST_F(APIControllerTest, WithoutAStoredCopyTheServersTextIsReturnedAndStored) {
  Route("/api/exams/", {.body = R"({"exams": []})"});
  auto read = api->GetExamsAsync();
  EXPECT_EQ(Finish(read), R"({"exams": []})");
  RunUntil([&] { return Stored(ExamsUrl()).has_value(); });
  EXPECT_EQ(Stored(ExamsUrl()), R"({"exams": []})");
  EXPECT_EQ(CountOf("/api/exams/"), 1);
}

TEST_F(APIControllerTest, WithoutAStoredCopyOrAnAnswerThereIsNoResultAndNothingStored) {
  Route("/api/exams/", {.status = 500});
  auto read = api->GetExamsAsync();
  EXPECT_EQ(Finish(read), std::nullopt);
  EXPECT_EQ(CountOf("/api/exams/"), 2);  // the primary path, then the fallback
  loop.Frames(30);
  EXPECT_FALSE(store.HasKey(Key(ExamsUrl())));
}

TEST_F(APIControllerTest, AStoredCopyComesAtOnceAndTheServersTextReplacesItInTheStore) {
  store.values[Key(ExamsUrl())] = storage::DatabaseController::SerializeSync(std::string("eski"));
  Route("/api/exams/", {.body = "yeni", .hold = true});
  auto read = api->GetExamsAsync();
  EXPECT_EQ(Finish(read), "eski");  // while the server has not answered

  RunUntil([&] { return CountOf("/api/exams/") == 1; });
  EXPECT_EQ(Stored(ExamsUrl()), "eski");
  server.Release();
  RunUntil([&] { return Stored(ExamsUrl()) == "yeni"; });

  // A refresh that gets no text leaves the stored copy as it was.
  Route("/api/exams/", {.status = 500});
  auto again = api->GetExamsAsync();
  EXPECT_EQ(Finish(again), "eski");  // the copy held in memory for the run
  RunUntil([&] { return CountOf("/api/exams/") == 3; });
  loop.Frames(30);
  EXPECT_EQ(Stored(ExamsUrl()), "yeni");
}

TEST_F(APIControllerTest, EachTextEndpointHasItsAddress) {
  struct Case {
    std::function<engine::Task<std::optional<std::string>>()> read;
    std::string target;
  };
  const std::vector<Case> cases = {
      {[&] { return api->GetFreeTestsAsync(0); }, "/api/free_tests/?offset=0"},
      {[&] { return api->GetFreeTestsAsync(3); }, "/api/free_tests/?offset=60"},
      {[&] { return api->GetExamsAsync(); }, "/api/exams/"},
      {[&] { return api->GetSlidersAsync(); }, "/api/sliders/"},
  };
  for (const Case& each : cases) {
    Route(each.target, {.body = each.target});
    auto read = each.read();
    EXPECT_EQ(Finish(read), each.target);
  }
  // Only the path is ours; the host is the theme's content server.
  EXPECT_EQ(core::APIConstants::URL().rfind("http://yks.", 0), 0u);
}

}  // namespace
}  // namespace content
