/*
 * Runs the blocking client, alone and under HttpWorkers, against a real HTTP server on the
 * loopback interface. The fixture's server chooses its answer by path, and the tests compare what
 * the client returned with what the server recorded. The worker tests build their own servers and
 * check which threads carry the requests and what becomes of unfinished ones when the workers are
 * destroyed.
 */
#include "platform/CurlHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "platform/HttpWorkers.h"
#include "platform/LoopbackServer.h"

namespace platform {
namespace {

// Answers by path: /text, /status/N, /redirect, /hold.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  CurlHttpClientTest()
      : server([this](const httplib::Request& request, httplib::Response& response) {
          Answer(request, response);
        }) {}

  void Answer(const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/text") {
      response.set_header("X-Kind", "plain");
      // The explicit length 7 keeps the NUL and the "!" behind it, which construction from a plain
      // C string would cut off.
      response.set_content(std::string("s\xFDnav\0!", 7), "text/plain; charset=iso-8859-9");
    } else if (request.path.starts_with("/status/")) {
      // Skips the 8 characters of "/status/", so "/status/404" gives 404.
      response.status = std::stoi(request.path.substr(8));
      response.set_content("body of " + request.path, "text/plain");
    } else if (request.path == "/redirect") {
      response.set_redirect("/text");
    } else if (request.path == "/hold") {
      // Blocks this handler, so the client sees a connection that is accepted but not answered.
      server.HoldUntilReleased();
      response.set_content("late", "text/plain");
    } else {
      // Any other path echoes the request body, which lets a test read the encoded form straight
      // from the response.
      response.set_content(request.body, "text/plain");
    }
  }

  LoopbackServer server;
  CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, GetSendsTheGivenHeadersAndReturnsStatusHeadersAndBytes) {
  HttpRequest request;
  request.url = server.Url("/text");
  request.headers = {{"Accept-Language", "en-US"}, {"X-Custom", "1"}};
  const HttpResponse response = client.Send(request);

  EXPECT_FALSE(response.Failed()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, std::string("s\xFDnav\0!", 7));  // bytes as sent, NUL included
  EXPECT_EQ(response.Header("x-kind"), "plain");
  // Byte 0xFD is "ı" in ISO-8859-9 and takes two bytes in UTF-8, so the 7 bytes received become 8
  // in the text.
  EXPECT_EQ(response.Text(), std::string("sınav\0!", 8));
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].Header("Accept-Language"), "en-US");
  EXPECT_EQ(received[0].Header("X-Custom"), "1");
}

TEST_F(CurlHttpClientTest, PostSendsTheFormEncodedAndAnEmptyFormStillPosts) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server.Url("/echo");
  request.form = {{"email", "a@b.c"}, {"name", "Ayşe Kaya"}};
  // "@" becomes %40, the space becomes "+", and "ş" becomes its two UTF-8 bytes, %C5%9F.
  EXPECT_EQ(client.Send(request).body, "email=a%40b.c&name=Ay%C5%9Fe+Kaya");

  // The method stays Post, so the second request must still arrive as a POST with the form content
  // type although its body is empty.
  request.form.clear();
  EXPECT_EQ(client.Send(request).body, "");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  for (const auto& r : received) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
  }
}

TEST_F(CurlHttpClientTest, AnyStatusIsAnAnswerNotATransportError) {
  // Only a curl error code sets the response's error; the status is passed on as it came, so 404
  // and 500 are not failures here.
  for (int status : {201, 403, 404, 500}) {
    HttpRequest request;
    request.url = server.Url("/status/" + std::to_string(status));
    const HttpResponse response = client.Send(request);
    EXPECT_FALSE(response.Failed()) << status << ": " << response.error;
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, "body of /status/" + std::to_string(status));
  }
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedAndTheLastResponseCounts) {
  HttpRequest request;
  request.url = server.Url("/redirect");
  const HttpResponse response = client.Send(request);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.Header("X-Kind"), "plain");
  // Shows that the client really requested the redirect's target, once.
  EXPECT_EQ(server.CountOf("/text"), 1);
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsATransportError) {
  HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/x";
  const HttpResponse response = client.Send(request);
  EXPECT_TRUE(response.Failed());
  // No response line was received, so curl reports 0 as the status.
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.timedOut);
}

TEST_F(CurlHttpClientTest, ARequestWithoutTimeOutGetsTheClientsDefault) {
  // The client's default is one second here, so the test does not have to sit through the usual
  // 100.
  CurlHttpClient quick(1);
  HttpRequest request;
  request.url = server.Url("/hold");
  const HttpResponse response = quick.Send(request);
  EXPECT_TRUE(response.Failed());
  EXPECT_TRUE(response.timedOut);
}

// The real client, noting the threads it was called on.
class ThreadNotingClient final : public HttpClient {
 public:
  HttpResponse Send(const HttpRequest& request, std::stop_token stop) override {
    {
      // The lock covers only the insertion. Holding it during the request would make the workers
      // take turns.
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    return real.Send(request, stop);
  }
  std::mutex mutex;
  std::set<std::thread::id> threads;
  CurlHttpClient real;
};

TEST(HttpWorkersTest, RequestsRunOnTheWorkersOwnThreadsAndAllComplete) {
  LoopbackServer server([](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.path, "text/plain");
  });
  auto client = std::make_unique<ThreadNotingClient>();
  // Taken before the client is moved into the workers, which then own it; the reference may be
  // used only while they exist.
  ThreadNotingClient& noting = *client;
  HttpWorkers workers(std::move(client), 3);
  std::vector<std::shared_ptr<const PendingHttpResponse>> pending;
  for (int i = 0; i < 8; ++i) {
    HttpRequest request;
    request.url = server.Url("/item/" + std::to_string(i));
    pending.push_back(workers.Start(request));
  }
  // One deadline is shared by all eight requests, so a hang fails the test after about 20 seconds
  // in total.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int i = 0; i < 8; ++i) {
    while (!pending[i]->IsDone() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(pending[i]->IsDone()) << "request " << i << " never completed";
    EXPECT_EQ(pending[i]->response().body, "/item/" + std::to_string(i));
  }
  std::lock_guard lock(noting.mutex);
  // An upper bound, because a worker that never gets a request leaves no thread id behind.
  EXPECT_LE(noting.threads.size(), 3u);
  EXPECT_FALSE(noting.threads.contains(std::this_thread::get_id()));
}

TEST(HttpWorkersTest, GoingAwayAbortsRunningRequestsAndEndsQueuedOnes) {
  LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
    server.HoldUntilReleased();
    response.set_content("late", "text/plain");
  });
  std::vector<std::shared_ptr<const PendingHttpResponse>> pending;
  {
    // With a single worker, the first held request occupies it and the other two have to queue.
    HttpWorkers workers(std::make_unique<CurlHttpClient>(), 1);
    for (int i = 0; i < 3; ++i) {
      HttpRequest request;
      request.url = server.Url("/hold");
      pending.push_back(workers.Start(request));
    }
    // Without this wait the workers could be destroyed before any transfer had started, and
    // aborting a running one would go untested.
    while (server.received().empty())
      std::this_thread::yield();  // the first is running
  }
  for (const auto& p : pending) {
    // No polling here: all three must already be complete when the workers' destructor returns.
    ASSERT_TRUE(p->IsDone());
    EXPECT_TRUE(p->response().Failed());
  }
}

}  // namespace
}  // namespace platform
