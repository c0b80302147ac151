/*
 * Sends one text request over two paths in turn and reduces network and server faults to an empty
 * result. Send awaits SendPrimary, which starts the blocking client's request and checks it once a
 * frame; an empty result leads to SendFallback, which queues RunFallback on MainThreadHelper.
 * Those two share a FallbackState: RunFallback fills request and result and sets done last, while
 * SendFallback polls done before it takes the result.
 */
#include "content/AsyncWWW.h"

#include <exception>

#include "content/RequestLog.h"
#include "core/MainThreadHelper.h"
#include "core/Wait.h"
#include "engine/MainThread.h"
#include "engine/NextFrame.h"
#include "platform/HttpWorkers.h"
#include "platform/Platform.h"
#include "platform/TextDecoder.h"
#include "platform/WebRequests.h"
#include "storage/GeneralExtensions.h"

namespace content {
namespace {

constexpr int kDispatcherPollMs = 200;
// Both nested waits of the fallback use this interval, RunFallback on the request and SendFallback
// on done, so their delays add up.
constexpr int kCompletionPollMs = 150;

platform::HttpRequest MakeRequest(const std::string& url,
                                  const std::optional<AsyncWWW::PostData>& postData) {
  platform::HttpRequest request;
  request.url = url;
  // Tests for presence, not content: an empty map still makes a POST, with an empty form.
  if (postData) {
    request.method = platform::HttpMethod::Post;
    request.form = storage::GeneralExtensions::ToNameValueCollection(*postData);
  }
  return request;
}

// "GET url: fault" or "POST url: fault".
std::string Describe(const std::string& url, const std::optional<AsyncWWW::PostData>& postData,
                     const std::string& fault) {
  return (postData ? "POST " : "GET ") + url + ": " + fault;
}

}  // namespace

const platform::HttpRequest::Pairs& AsyncWWW::PrimaryHeaders() {
  static const platform::HttpRequest::Pairs headers = {
      {"Accept-Language", "en-US"},
      {"Accept", "text/html, application/xhtml+xml, */*"},
      {"User-Agent", "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)"},
  };
  return headers;
}

engine::Task<std::optional<std::string>> AsyncWWW::SendWebRequest() const {
  // Not a coroutine itself: the fields are copied into Send's by-value parameters, so no coroutine
  // frame refers to this object.
  return Send(url, timeout, postData);
}

engine::Task<std::optional<std::string>> AsyncWWW::Send(std::string url, int timeout,
                                                        std::optional<PostData> postData) {
  engine::MainThread::Check("AsyncWWW::SendWebRequest");
  // Presence decides, so an empty body counts as a result and ends here. The arguments are copied
  // because the fallback may still need them.
  if (auto body = co_await SendPrimary(url, postData)) co_return body;
  co_return co_await SendFallback(std::move(url), timeout, std::move(postData));
}

engine::Task<std::optional<std::string>> AsyncWWW::SendPrimary(std::string url,
                                                               std::optional<PostData> postData) {
  platform::HttpRequest request = MakeRequest(url, postData);
  request.headers = PrimaryHeaders();
  auto pending = platform::Platform::http().Start(request);
  while (!pending->IsDone())
    co_await engine::NextFrame();
  const platform::HttpResponse& response = pending->response();
  if (response.Failed()) {
    RequestLog::VerboseError(Describe(url, postData, response.error));
    co_return std::nullopt;
  }
  // A 403 ends here like other refusals; RESPONSE_CODE_403 comes from the fallback.
  if (!response.IsSuccessStatus()) {
    RequestLog::VerboseError(Describe(
        url, postData, "the server answered with status " + std::to_string(response.status)));
    co_return std::nullopt;
  }
  // A form post's answer is read as UTF-8 whatever it declares.
  if (postData) co_return platform::TextDecoder::ToUtf8(response.body, "utf-8");
  co_return response.Text();
}

engine::Task<std::optional<std::string>> AsyncWWW::SendFallback(std::string url, int timeout,
                                                                std::optional<PostData> postData) {
  // Without a dispatcher nothing could run the routine. This wait has no stop condition, so the
  // task stays pending until one appears.
  co_await core::Wait::While([] { return core::MainThreadHelper::instance() == nullptr; }, {},
                             kDispatcherPollMs);
  auto state = std::make_shared<FallbackState>();
  core::MainThreadHelper::Enqueue(
      [state, url = std::move(url), timeout, postData = std::move(postData)]() {
        // RunFallback takes its arguments by value, so its frame owns them and does not depend on
        // this lambda's captures surviving.
        return RunFallback(state, url, timeout, postData);
      });
  // A dispatcher that went away would never run the routine.
  co_await core::Wait::While([state] { return !state->done; },
                             [] { return core::MainThreadHelper::instance() == nullptr; },
                             kCompletionPollMs);
  state->request.reset();
  co_return state->result;
}

engine::Task<> AsyncWWW::RunFallback(std::shared_ptr<FallbackState> state, std::string url,
                                     int timeout, std::optional<PostData> postData) {
  // However this routine ends (a fault while building or sending the request,
  // or abandoned with the dispatcher), the requesting side is let go.
  struct SetDone {
    std::shared_ptr<FallbackState> state;
    ~SetDone() { state->done = true; }
  } setDone{state};
  // The guard sits outside this block, so done turns true after result has its final value,
  // including the reset in the handler.
  try {
    platform::HttpRequest request = MakeRequest(url, postData);  // no custom headers
    // Certificates are checked by the facility in the standard way (chain to
    // a trusted root, validity, host name); a rejected one fails the request.
    if (timeout != 0) request.timeoutSeconds = timeout;
    state->request = platform::Platform::web().Send(request);
    co_await core::Wait::While([state] { return !state->request->isDone(); }, {},
                               kCompletionPollMs);
    const platform::HttpResponse& response = state->request->response();
    // Stricter than the primary path: a 201 leaves result empty. Such a refusal is not logged
    // here; the primary path's failure already was.
    if (response.status == 200 && !response.Failed()) {
      state->result = response.Text();
    } else if (response.status == 403) {
      state->result = std::string(RESPONSE_CODE_403);
    }
  } catch (const std::exception& error) {
    state->result.reset();
    RequestLog::VerboseError(
        Describe(url, postData, std::string("the request could not be made: ") + error.what()));
  }
}

}  // namespace content
