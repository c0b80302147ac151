// The typed read with the real content cache in front: a record read from the
// server is stored under its URL's "text_" key in the settings store and held
// in memory, so the next read of the URL gets it without the server; and a
// failed read reaches the analytics service as "exception".

#include <gtest/gtest.h>

#include "content/CachedRestClient.h"
#include "content/NotePage.h"
#include "content/RequestTest.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingAnalytics.h"
#include "storage/CacheController.h"
#include "storage/Hash.h"

namespace content {
namespace {

class CachedRestClientStoreTest : public RequestTest {
 protected:
  CachedRestClientStoreTest() {
    platform::Platform::Install(
        {.settings = &store, .http = &http, .web = &web, .analytics = &analytics});
    engine::GameObject& controllers = loop.scene().CreateObject("Database");
    controllers.AddComponent<storage::DatabaseController>();
    cache = &controllers.AddComponent<storage::CacheController>();
  }

  platform::MemorySettingsStore store;
  platform::RecordingAnalytics analytics;
  storage::CacheController* cache = nullptr;
};

TEST_F(CachedRestClientStoreTest, AServerRecordIsStoredUnderItsUrlAndServedFromTheCacheNextTime) {
  const std::string path = "/store/page";
  Route(path, {.body = R"({"title":"sunucu","total":2,"notes":[{"id":1,"text":"a"}]})"});
  auto read = CachedRestClient::Get<NotePage>(Url(path), false);
  const auto page = Finish(read);
  ASSERT_NE(page, nullptr);

  const std::string key = "text_" + storage::Hash::MD5(Url(path));
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return store.HasKey(key); }));
  const auto stored = storage::Serializer::DeSerialize<NotePage>(
      storage::Serializer::Base64DecodeSync(store.GetString(key)));
  EXPECT_EQ(stored.title, "sunucu");
  EXPECT_EQ(stored.total, 2);
  ASSERT_EQ(stored.notes.size(), 1u);
  EXPECT_EQ(stored.notes[0]->text, "a");

  auto again = cache->GetObject<NotePage>(Url(path));
  EXPECT_EQ(Finish(again), page);  // held in memory: the record itself
  EXPECT_EQ(server.CountOf(path), 1);
}

TEST_F(CachedRestClientStoreTest, AFailedReadIsSentAsAnExceptionEvent) {
  const std::string path = "/store/broken";
  Route(path, {.body = "not json"});
  auto read = CachedRestClient::Get<NotePage>(Url(path), true);
  EXPECT_EQ(Finish(read), nullptr);
  ASSERT_TRUE(loop.RunUntil([&] { return !analytics.events.empty(); }, 10));
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].name, "exception");
  // The event carries the text of the error line, without its prefix.
  std::string line;
  for (const auto& written : log.lines()) {
    if (written.text.starts_with("[VERB] ")) line = written.text;
  }
  const auto& message = analytics.events[0].parameters.back();
  EXPECT_EQ(message.name, "message");
  EXPECT_EQ("[VERB] " + message.value, line);
  EXPECT_TRUE(message.value.starts_with("Couldn't deserialize the defaultValue, not json"));
}

}  // namespace
}  // namespace content
