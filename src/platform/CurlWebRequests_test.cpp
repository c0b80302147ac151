/*
 * Drives the main-thread request facility with a test frame loop against a loopback server.
 * Requests progress only as frames run, so the tests alternate between sending, running the loop
 * until a condition holds, and reading the response. Besides the content of answers they check the
 * facility's own bookkeeping: how many transfers run, and whether a coroutine is still waiting in
 * the scheduler.
 */
#include "platform/CurlWebRequests.h"

#include <gtest/gtest.h>

#include "engine/TestLoop.h"
#include "platform/LoopbackServer.h"

namespace platform {
namespace {

// The length 16 is needed because of the three NUL bytes: 8 bytes of signature, 4 of length and 4
// of "IHDR".
const std::string kPicture("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

class CurlWebRequestsTest : public ::testing::Test {
 protected:
  CurlWebRequestsTest()
      : server([this](const httplib::Request& request, httplib::Response& response) {
          // After the release a held request goes on to the last branch and gets the echo answer,
          // "GET " for a GET without a body.
          if (request.path == "/hold") server.HoldUntilReleased();
          if (request.path == "/picture") {
            response.set_content(kPicture, "image/png");
          } else if (request.path == "/latin5") {
            response.set_content("\xFE\xFD", "text/plain; charset=iso-8859-9");
          } else {
            response.set_content(request.method + " " + request.body, "text/plain");
          }
        }) {}

  std::shared_ptr<WebRequest> Send(const std::string& path, int timeout = 0) {
    HttpRequest request;
    // A full address is used as it stands, which lets a test aim at a port where the server is not
    // listening.
    request.url = path.starts_with("http:") ? path : server.Url(path);
    request.timeoutSeconds = timeout;
    return web.Send(request);
  }
  void Finish(const std::shared_ptr<WebRequest>& request) {
    ASSERT_TRUE(loop.RunUntilWorkDone([&] { return request->isDone(); }))
        << "the request never finished";
  }

  // Declared first and so destroyed last: the engine outlives the server and the facility.
  engine::TestLoop loop;
  LoopbackServer server;
  CurlWebRequests web;
};

TEST_F(CurlWebRequestsTest, FramesRunOnWhileARequestWaitsForItsAnswer) {
  auto request = Send("/hold");
  // Makes sure the request has reached the server, so the 30 frames below really pass during the
  // wait for an answer.
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return !server.received().empty(); }));
  loop.Frames(30);  // each frame's step returns at once, with no answer yet
  EXPECT_FALSE(request->isDone());
  server.Release();
  Finish(request);
  EXPECT_EQ(request->response().status, 200);
  EXPECT_EQ(request->response().body, "GET ");
}

TEST_F(CurlWebRequestsTest, OnlyTheGivenHeadersAreSent) {
  HttpRequest request;
  request.url = server.Url("/plain");
  request.headers = {{"X-Only", "this"}};
  auto sent = web.Send(request);
  Finish(sent);
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_FALSE(received[0].Has("User-Agent"));
  EXPECT_FALSE(received[0].Has("Accept-Language"));
  EXPECT_EQ(received[0].Header("X-Only"), "this");
}

TEST_F(CurlWebRequestsTest, PictureBytesAndCharsetTextArriveIntact) {
  auto picture = Send("/picture");
  auto text = Send("/latin5");
  Finish(picture);
  Finish(text);
  const auto bytes = picture->response().Bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kPicture);
  // In ISO-8859-9 the bytes 0xFE and 0xFD are "ş" and "ı".
  EXPECT_EQ(text->response().Text(), "şı");
}

TEST_F(CurlWebRequestsTest, PostSendsItsForm) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server.Url("/form");
  request.form = {{"a", "1"}, {"b", "ç"}};
  auto sent = web.Send(request);
  Finish(sent);
  EXPECT_EQ(sent->response().body, "POST a=1&b=%C3%A7");
}

TEST_F(CurlWebRequestsTest, TimeOutAndRefusedConnectionEndTheRequestWithAnError) {
  // Both requests run at once, so one that times out after a second and one that is refused must
  // each get their own error.
  auto late = Send("/hold", 1);
  auto refused = Send("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/");
  Finish(late);
  Finish(refused);
  EXPECT_TRUE(late->response().timedOut);
  EXPECT_TRUE(late->response().Failed());
  EXPECT_TRUE(refused->response().Failed());
  EXPECT_FALSE(refused->response().timedOut);
  EXPECT_EQ(refused->response().status, 0);
}

TEST_F(CurlWebRequestsTest, DroppingARunningRequestAbortsIt) {
  auto request = Send("/hold");
  EXPECT_EQ(web.RunningCount(), 1u);
  request.reset();
  // The request's destructor removes the transfer at once, without waiting for a frame.
  EXPECT_EQ(web.RunningCount(), 0u);
  // The driving coroutine notices the empty list only when a frame wakes it; then it ends and
  // nothing is left waiting.
  loop.Frames(2);
  EXPECT_EQ(loop.engine().scheduler().WaitingCount(), 0u);
}

TEST_F(CurlWebRequestsTest, TheFrameLoopStopsDrivingWhenIdleAndStartsAgainForANewRequest) {
  auto first = Send("/one");
  Finish(first);
  loop.Frames(2);
  EXPECT_EQ(loop.engine().scheduler().WaitingCount(), 0u);
  // The first coroutine cleared driven_ as it ended, so Add starts a new one; otherwise no later
  // frame would advance this transfer.
  auto second = Send("/two");
  Finish(second);
  EXPECT_EQ(second->response().status, 200);
}

}  // namespace
}  // namespace platform
