/*
 * Checks AsyncWWW against a test server that records what it receives. A typical test routes a
 * path with the answer for the primary request and then the one for the fallback, sends through
 * Get or Post, and runs the task with Finish. It then compares the text, the recorded requests and
 * the request log; the number of requests tells which path gave the result. Two tests swap a part
 * instead: the web request facility or the dispatcher object.
 */
#include "content/AsyncWWW.h"

#include <gtest/gtest.h>

#include "content/HttpClientBridge.h"
#include "content/RequestTest.h"
#include "platform/RecordingWebRequests.h"

namespace content {
namespace {

using Result = std::optional<std::string>;

class AsyncWWWTest : public RequestTest {
 protected:
  Result Get(const std::string& path, int timeout = 0) {
    // The temporary AsyncWWW is gone before Finish runs the task, so these helpers also rely on
    // the request having copied its fields.
    auto task = AsyncWWW(Url(path), timeout, std::nullopt).SendWebRequest();
    return Finish(task);
  }
  Result Post(const std::string& path, AsyncWWW::PostData form) {
    auto task = AsyncWWW(Url(path), std::move(form)).SendWebRequest();
    return Finish(task);
  }
};

TEST_F(AsyncWWWTest, PrimaryPathSendsTheThreeFixedHeadersAndNothingElseIsTried) {
  Route("/ok", {.body = "merhaba"});
  EXPECT_EQ(Get("/ok"), "merhaba");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  for (const auto& [name, value] : AsyncWWW::PrimaryHeaders())
    EXPECT_EQ(received[0].Header(name), value) << name;
  EXPECT_EQ(received[0].Header("Accept-Language"), "en-US");
  EXPECT_EQ(received[0].Header("Accept"), "text/html, application/xhtml+xml, */*");
  EXPECT_EQ(received[0].Header("User-Agent"),
            "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)");
  EXPECT_EQ(VerboseLines(), 0);
}

TEST_F(AsyncWWWTest, FallbackPathSetsNoCustomHeaders) {
  Route("/second", {.status = 500}, {.body = "ikinci"});
  EXPECT_EQ(Get("/second"), "ikinci");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_TRUE(IsPrimary(received[0]));
  EXPECT_FALSE(received[1].Has("User-Agent"));
  EXPECT_FALSE(received[1].Has("Accept-Language"));
  // Compares the value rather than presence, so the facility may send an Accept header of its own.
  EXPECT_NE(received[1].Header("Accept"), AsyncWWW::PrimaryHeaders()[1].second);
}

// The body "şı" in ISO-8859-9 and in UTF-8, declared one way or the other.
TEST_F(AsyncWWWTest, BodiesAreDecodedByTheirCharsetExceptAPostsWhichIsUtf8) {
  // The bytes FE and FD are ş and ı in ISO-8859-9; in UTF-8 the same letters are C5 9F and C4 B1.
  // Read as Latin-1, those four bytes become four characters, the text expected of the mislabelled
  // GET, while the POST ignores the label and gives "şı".
  const std::string latin5 = "\xFE\xFD";
  const std::string utf8 = "şı";
  const struct {
    const char* name;
    bool post;
    bool fallback;  // the primary path fails, the fallback answers
    std::string body;
    std::string contentType;
    std::string text;
  } cases[] = {
      {"get, named charset", false, false, latin5, "text/plain; charset=iso-8859-9", "şı"},
      {"get, no charset", false, false, utf8, "text/plain", "şı"},
      {"get, UTF-8 bytes named Latin-1", false, false, utf8, "text/plain; charset=iso-8859-1",
       "\u00C5\u009F\u00C4\u00B1"},
      {"post, UTF-8 bytes named Latin-1", true, false, utf8, "text/plain; charset=iso-8859-1",
       "şı"},
      {"fallback get, named charset", false, true, latin5, "text/plain; charset=iso-8859-9", "şı"},
      {"fallback get, no charset", false, true, utf8, "text/plain", "şı"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = "/charset/" + std::to_string(n++);
    const Reply reply{.body = c.body, .contentType = c.contentType};
    // For a fallback case the first answer is a 500 and the second carries the body; otherwise the
    // first answer already ends the request.
    Route(path, c.fallback ? Reply{.status = 500} : reply, reply);
    EXPECT_EQ(c.post ? Post(path, {{"k", "v"}}) : Get(path), c.text) << c.name;
  }
}

// What each pair of answers (primary, fallback) gives.
TEST_F(AsyncWWWTest, ServerAnswersFollowTheFailureRules) {
  const std::string forbidden(AsyncWWW::RESPONSE_CODE_403);
  // The requests field is 1 when the primary answer is accepted and 2 when the fallback runs too.
  const struct {
    const char* name;
    Reply primary;
    Reply fallback;
    Result result;
    size_t requests;
  } cases[] = {
      {"201 on the primary path is a body", {.status = 201, .body = "created"}, {}, "created", 1},
      {"403 on both paths",
       {.status = 403, .body = "no"},
       {.status = 403, .body = "no"},
       forbidden,
       2},
      {"404, then 403", {.status = 404}, {.status = 403}, forbidden, 2},
      {"500 on both paths",
       {.status = 500, .body = "x"},
       {.status = 500, .body = "x"},
       std::nullopt,
       2},
      {"500, then 201: the fallback takes only 200",
       {.status = 500},
       {.status = 201, .body = "c"},
       std::nullopt,
       2},
      {"500, then 200", {.status = 500}, {.body = "kurtarıldı"}, "kurtarıldı", 2},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = "/rule/" + std::to_string(n++);
    Route(path, c.primary, c.fallback);
    const int linesBefore = VerboseLines(path);
    EXPECT_EQ(Get(path), c.result) << c.name;
    EXPECT_EQ(server.CountOf(path), static_cast<int>(c.requests)) << c.name;
    // Exactly the primary path's failure is logged, with its status.
    const int primaryFailed = c.requests == 2 ? 1 : 0;
    EXPECT_EQ(VerboseLines(path) - linesBefore, primaryFailed) << c.name;
    EXPECT_EQ(VerboseLines("GET " + Url(path) + ": the server answered with status " +
                           std::to_string(c.primary.status)),
              primaryFailed)
        << c.name;
  }
}

TEST_F(AsyncWWWTest, RefusedConnectionEndsWithNoResultAndALogLine) {
  const std::string url = RefusedUrl();
  auto task = AsyncWWW(url, std::nullopt).SendWebRequest();
  EXPECT_EQ(Finish(task), std::nullopt);
  EXPECT_FALSE(task.HasFailed());
  // Both paths fail to connect, yet one line appears: RunFallback logs exceptions, not a failed
  // response. The match stops after the colon because the fault text comes from the platform.
  EXPECT_EQ(VerboseLines("GET " + url + ": "), 1);
}

TEST_F(AsyncWWWTest, OnlyTheFallbackPathAppliesTheTimeOut) {
  // The primary path waits past the time-out for its answer; the fallback
  // path gives up after it.
  Route("/slow-primary", {.body = "geç ama geldi", .delayMs = 1300}, {});
  Route("/slow-fallback", {.status = 500}, {.body = "too late", .hold = true});
  // Both tasks start before either is run to its end, with a time-out of 1 second. The primary
  // answer comes after 1300 ms and is still accepted, so that path is asked once; the fallback's
  // held answer is given up, leaving no result after two requests.
  auto slowPrimary = AsyncWWW(Url("/slow-primary"), 1, std::nullopt).SendWebRequest();
  auto slowFallback = AsyncWWW(Url("/slow-fallback"), 1, std::nullopt).SendWebRequest();
  EXPECT_EQ(Finish(slowFallback), std::nullopt);
  EXPECT_EQ(Finish(slowPrimary), "geç ama geldi");
  EXPECT_EQ(server.CountOf("/slow-primary"), 1);
  EXPECT_EQ(server.CountOf("/slow-fallback"), 2);
}

TEST_F(AsyncWWWTest, FormFieldsArePostedInMapOrderOnBothPathsAndAnEmptyFormStillPosts) {
  Route("/form", {.status = 500}, {.body = "ok"});
  // The map sorts by key, so email goes out before name although it is given second; encoding
  // turns @ into %40 and the space into +.
  EXPECT_EQ(Post("/form", {{"name", "Ali Veli"}, {"email", "a@b.c"}}), "ok");
  Route("/empty", {.body = "boş"});
  // An empty map is still a present postData, hence a POST with an empty body.
  EXPECT_EQ(Post("/empty", {}), "boş");

  const auto received = server.received();
  ASSERT_EQ(received.size(), 3u);
  for (const auto& request : received) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  }
  EXPECT_EQ(received[0].body, "email=a%40b.c&name=Ali+Veli");  // primary
  EXPECT_EQ(received[1].body, "email=a%40b.c&name=Ali+Veli");  // fallback
  EXPECT_EQ(received[2].body, "");
}

TEST_F(AsyncWWWTest, AFailureOnTheMainThreadBeforeDoneStillCompletesWithNoResult) {
  platform::RecordingWebRequests refusing;
  refusing.failure = "no request handle";
  // Keeps the fixture's HTTP client, whose connection is refused, and swaps in a web facility
  // whose Send fails. RunFallback catches and logs that exception, and its guard sets done, so the
  // waiting side ends.
  platform::Platform::Install({.http = &http, .web = &refusing});
  const std::string url = RefusedUrl();
  auto task = AsyncWWW(url, 5, std::nullopt).SendWebRequest();
  EXPECT_EQ(Finish(task), std::nullopt);
  EXPECT_FALSE(task.HasFailed());
  ASSERT_EQ(refusing.sent.size(), 1u);
  EXPECT_EQ(refusing.sent[0].timeoutSeconds, 5);
  EXPECT_TRUE(refusing.sent[0].headers.empty());
  EXPECT_EQ(VerboseLines("no request handle"), 1);
}

TEST_F(AsyncWWWTest, TheFallbackWaitsForTheDispatcher) {
  loop.scene().Find("MainThreadHelper")->Destroy();
  loop.Step();
  ASSERT_EQ(core::MainThreadHelper::instance(), nullptr);
  Route("/late-dispatcher", {.status = 500}, {.body = "sonunda"});
  auto task = AsyncWWW(Url("/late-dispatcher"), std::nullopt).SendWebRequest();
  // The primary path's log line marks the point where the request moves on to the fallback.
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return VerboseLines("/late-dispatcher") == 1; }));
  loop.Frames(60);  // a second of polling for the dispatcher
  EXPECT_FALSE(task.IsDone());
  EXPECT_EQ(server.CountOf("/late-dispatcher"), 1);
  // The new dispatcher ends SendFallback's first wait; the queued routine then fetches the second
  // answer.
  loop.scene().CreateObject("MainThreadHelper").AddComponent<core::MainThreadHelper>();
  EXPECT_EQ(Finish(task), "sonunda");
}

TEST_F(AsyncWWWTest, TheBridgeGetsATextOrNothing) {
  Route("/page", {.body = "{\"items\":[]}"});
  Route("/broken", {.status = 500});
  HttpClientBridge bridge;
  auto page = bridge.GetStringAsync(Url("/page"));
  // Both reads start before either is run to its end; the failed one yields an empty optional.
  auto broken = bridge.GetStringAsync(Url("/broken"));
  EXPECT_EQ(Finish(page), "{\"items\":[]}");
  EXPECT_EQ(Finish(broken), std::nullopt);
  EXPECT_EQ(server.received()[0].method, "GET");
}

}  // namespace
}  // namespace content
