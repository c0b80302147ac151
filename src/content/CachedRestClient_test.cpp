#include "content/CachedRestClient.h"

#include <gtest/gtest.h>

#include "content/MemoryContentCache.h"
#include "content/NotePage.h"
#include "content/RequestTest.h"

namespace content {
namespace {

// cachedURLs lives for the process, so every test reads URLs of its own.
class CachedRestClientTest : public RequestTest {
 protected:
  CachedRestClientTest() {
    cache = &loop.scene().CreateObject("CacheController").AddComponent<MemoryContentCache>();
  }

  std::string UniquePath(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return "/" + std::string(test->name()) + "/" + name;
  }
  engine::Task<std::shared_ptr<NotePage>> Get(const std::string& path, bool requestServer) {
    return CachedRestClient::Get<NotePage, MemoryContentCache>(Url(path), requestServer);
  }
  std::shared_ptr<NotePage> Store(const std::string& path, const std::string& title) {
    auto page = std::make_shared<NotePage>();
    page->title = title;
    page->total = 1;
    cache->stored[Url(path)] = page;
    return page;
  }
  std::shared_ptr<NotePage> Held(const std::string& path) {
    auto it = CachedRestClient::cachedURLs().find(Url(path));
    if (it == CachedRestClient::cachedURLs().end()) return nullptr;
    return std::any_cast<std::shared_ptr<NotePage>>(it->second);
  }

  MemoryContentCache* cache = nullptr;
};

TEST_F(CachedRestClientTest, EachUrlIsAskedOfTheServerOnceAndLaterFetchesGetDeepCopies) {
  const std::string path = UniquePath("page");
  Route(path, {.body = R"({"title":"sunucu","notes":[{"id":1,"text":"a"}]})"});
  // No stored copy: the server is asked even though the caller did not ask for it.
  auto firstRead = Get(path, false);
  auto first = Finish(firstRead);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->title, "sunucu");
  EXPECT_EQ(Held(path), first);  // the first caller gets the kept record
  EXPECT_EQ(std::any_cast<std::shared_ptr<NotePage>>(cache->stored.at(Url(path))), first);

  // Now stored: handed out at once; its refresh is answered from cachedURLs.
  auto secondRead = Get(path, true);
  EXPECT_EQ(Finish(secondRead), first);
  loop.Frames(30);

  // A fetch while the cache has no copy yet gets a deep copy, not a request.
  auto fetch =
      CachedRestClient::GetFromRestClient<NotePage, MemoryContentCache>(Url(path), nullptr);
  auto copy = Finish(fetch);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, first);
  EXPECT_EQ(copy->title, "sunucu");
  ASSERT_EQ(copy->notes.size(), 1u);
  EXPECT_NE(copy->notes[0], first->notes[0]);
  EXPECT_EQ(copy->notes[0]->text, "a");

  EXPECT_EQ(server.CountOf(path), 1);
  EXPECT_EQ(cache->writes, 1);
}

TEST_F(CachedRestClientTest, AStoredCopyIsHandedOutWithoutARequestWhenTheServerIsNotAsked) {
  const std::string path = UniquePath("page");
  Route(path, {.body = R"({"title":"sunucu"})"});
  auto stored = Store(path, "kayıtlı");
  auto read = Get(path, false);
  EXPECT_EQ(Finish(read), stored);
  loop.Frames(30);
  EXPECT_EQ(server.CountOf(path), 0);
  EXPECT_EQ(Held(path), nullptr);
}

TEST_F(CachedRestClientTest, AStoredCopyComesAtOnceAndIsThenRefreshedInPlace) {
  const std::string path = UniquePath("page");
  Route(path, {.body = R"({"title":"sunucu","total":7})", .hold = true});
  auto stored = Store(path, "kayıtlı");
  auto read = Get(path, true);
  ASSERT_TRUE(read.IsDone());  // before any answer from the server
  auto handedOut = read.Result();
  EXPECT_EQ(handedOut, stored);
  EXPECT_EQ(handedOut->title, "kayıtlı");

  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return server.CountOf(path) == 1; }));
  loop.Frames(5);
  EXPECT_EQ(handedOut->title, "kayıtlı");  // untouched while the request runs
  server.Release();
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return handedOut->total == 7; }));
  // The holder sees the server's values in the same record, written on the
  // main thread from a copy the worker filled.
  EXPECT_EQ(handedOut->title, "sunucu");
  EXPECT_NE(notePageReads.lastFilled, handedOut.get());
  EXPECT_EQ(Held(path), stored);
  EXPECT_EQ(std::any_cast<std::shared_ptr<NotePage>>(cache->stored.at(Url(path))), stored);
  EXPECT_EQ(cache->writes, 1);
}

TEST_F(CachedRestClientTest, ARefreshWithoutResultWritesNothingAndALaterReadAsksAgain) {
  const std::string path = UniquePath("page");
  Route(path, {.status = 500});
  auto stored = Store(path, "kayıtlı");
  auto refresh =
      CachedRestClient::GetFromRestClient<NotePage, MemoryContentCache>(Url(path), stored);
  EXPECT_EQ(Finish(refresh), nullptr);
  EXPECT_EQ(stored->title, "kayıtlı");
  EXPECT_EQ(cache->writes, 0);
  EXPECT_EQ(Held(path), nullptr);

  Route(path, {.body = R"({"title":"sonra"})"});
  auto again =
      CachedRestClient::GetFromRestClient<NotePage, MemoryContentCache>(Url(path), nullptr);
  auto page = Finish(again);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title, "sonra");
  EXPECT_EQ(server.CountOf(path), 3);  // primary and fallback, then one good answer
}

TEST_F(CachedRestClientTest, AnUnreadableAnswerIsNotCached) {
  const std::string path = UniquePath("page");
  Route(path, {.body = "not json"});
  auto read = Get(path, true);
  EXPECT_EQ(Finish(read), nullptr);
  EXPECT_EQ(cache->writes, 0);
  EXPECT_EQ(Held(path), nullptr);
  EXPECT_EQ(VerboseLines("Couldn't deserialize the defaultValue, not json"), 1);
}

}  // namespace
}  // namespace content
