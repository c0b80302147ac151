/*
 * Runs RestClient::Get against the scripted loopback server and checks the returned record along
 * with its side effects: where the JSON was read, which object was filled and what was logged.
 * Read sends the request and runs frames until it ends; OldPage supplies the record an update
 * starts from. Each test sets its route before reading, since an unrouted path is answered with
 * 404.
 */
#include "content/RestClient.h"

#include <gtest/gtest.h>

#include "content/NotePage.h"
#include "content/RequestTest.h"

namespace content {
namespace {

class RestClientTest : public RequestTest {
 protected:
  std::shared_ptr<NotePage> Read(const std::string& path,
                                 std::shared_ptr<NotePage> defaultValue = nullptr,
                                 std::optional<AsyncWWW::PostData> postData = std::nullopt) {
    // The task is a named local because Finish takes it by reference and polls it while frames
    // run.
    auto task =
        RestClient::Get<NotePage>(Url(path), 0, std::move(defaultValue), std::move(postData));
    return Finish(task);
  }
  static std::shared_ptr<NotePage> OldPage() {
    auto page = std::make_shared<NotePage>();
    page->title = "eski";
    page->total = 1;
    for (int id : {1, 2, 3})
      page->notes.push_back(std::make_shared<NotePage::Note>(NotePage::Note{id, "not"}));
    return page;
  }
};

TEST_F(RestClientTest, ABodyBecomesANewRecordReadOffTheMainThread) {
  Route("/page", {.body = R"({"title":"Duyurular","total":2,"notes":[{"id":7,"text":"a"},)"
                          R"({"id":8,"text":"b"}],"unknown":true})"});
  // The counters are shared by all tests in the program and keep growing, so only differences are
  // compared. ParseJson goes through FillJson, which makes one read per body.
  const int readsBefore = notePageReads.count;
  const int onMainBefore = notePageReads.onMainThread;
  auto page = Read("/page");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title, "Duyurular");
  EXPECT_EQ(page->total, 2);
  ASSERT_EQ(page->notes.size(), 2u);
  EXPECT_EQ(page->notes[1]->id, 8);
  EXPECT_EQ(page->notes[1]->text, "b");
  EXPECT_EQ(notePageReads.count - readsBefore, 1);
  EXPECT_EQ(notePageReads.onMainThread - onMainBefore, 0);
}

TEST_F(RestClientTest, AGivenRecordIsUpdatedInPlaceFromACopyFilledOnAWorker) {
  // "NOTES" matches the notes field only through the lookup that ignores case, and the missing
  // title shows that an absent key keeps its old value.
  Route("/update", {.body = R"({"NOTES":[{"id":9,"text":"yeni"}],"total":5})"});
  auto page = OldPage();
  auto result = Read("/update", page);
  EXPECT_EQ(result, page);                          // that very record
  EXPECT_NE(notePageReads.lastFilled, page.get());  // the worker filled its own copy
  EXPECT_EQ(page->title, "eski");                   // no key: kept
  EXPECT_EQ(page->total, 5);
  ASSERT_EQ(page->notes.size(), 1u);  // the list replaced, not appended to
  EXPECT_EQ(page->notes[0]->id, 9);
}

TEST_F(RestClientTest, APostReadsItsAnswerToo) {
  Route("/search", {.body = R"({"total":3})"});
  auto page = Read("/search", nullptr, AsyncWWW::PostData{{"q", "kpss"}});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->total, 3);
  EXPECT_EQ(server.received()[0].body, "q=kpss");
}

TEST_F(RestClientTest, BodiesThatDoNotReadAsTheRecordGiveNoResultAndALogLine) {
  const struct {
    const char* name;
    Reply reply;
    std::string logged;  // after "Couldn't deserialize the defaultValue, "
  } cases[] = {
      {"not JSON",
       {.body = "<html>bakım</html>", .contentType = "text/html"},
       "<html>bakım</html>, "},
      {"a key of the wrong type",
       {.body = R"({"title":"t","total":"many"})"},
       R"({"title":"t","total":"many"}, )"},
      {"the 403 text", {.status = 403}, "Response: 403 - Forbidden., "},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = "/unreadable/" + std::to_string(n++);
    Route(path, c.reply);
    auto page = OldPage();
    // Each case is read with and without a given record, hence two log lines. In the wrong type
    // case the title "t" is read before the total throws, so the worker's copy is already changed;
    // the page still says "eski" because a failed copy is never moved into it.
    EXPECT_EQ(Read(path, page), nullptr) << c.name;
    EXPECT_EQ(Read(path), nullptr) << c.name;
    EXPECT_EQ(VerboseLines("Couldn't deserialize the defaultValue, " + c.logged), 2) << c.name;
    // The given record is left as it was.
    EXPECT_EQ(page->title, "eski") << c.name;
    EXPECT_EQ(page->total, 1) << c.name;
    EXPECT_EQ(page->notes.size(), 3u) << c.name;
  }
}

TEST_F(RestClientTest, ARequestWithoutResultGivesNoResultAndNoParseLine) {
  Route("/down", {.status = 500});
  EXPECT_EQ(Read("/down"), nullptr);
  // Counts parse lines only, so a line logged by the request itself would not fail the test.
  EXPECT_EQ(VerboseLines("Couldn't deserialize"), 0);
}

}  // namespace
}  // namespace content
