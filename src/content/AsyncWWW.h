#pragma once
// AsyncWWW: one text request of the app (a GET, or a POST of form fields),
// built, sent once, then dropped. It completes with the response body as text,
// with RESPONSE_CODE_403, or with no result; network and server faults never
// reach the caller as errors.
//
// Each request is tried first on the primary path (the blocking HTTP client,
// run off the main thread, with the three fixed headers and no time-out of its
// own) and, when that fails, once more on the fallback path (the main-thread
// web request facility, no custom headers, `timeout` applied, only status 200
// accepted). A primary failure is written to the request log.
//
// Main thread only: SendWebRequest and its waits run on the frame loop (code
// on a worker hands its request to the main thread with MainThreadHelper).
// The operation copies the request's fields when it starts, so the AsyncWWW
// may go away at once.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Task.h"
#include "platform/HttpRequest.h"
#include "platform/WebRequest.h"

namespace content {

class AsyncWWW {
 public:
  using PostData = std::map<std::string, std::string>;

  // What the fallback path yields in place of a body for status 403.
  static constexpr std::string_view RESPONSE_CODE_403 = "Response: 403 - Forbidden.";
  // The headers the primary path sets on every request.
  static const platform::HttpRequest::Pairs& PrimaryHeaders();

  AsyncWWW(std::string url, std::optional<PostData> postData)
      : AsyncWWW(std::move(url), 0, std::move(postData)) {}
  AsyncWWW(std::string url, int timeout, std::optional<PostData> postData)
      : url(std::move(url)), timeout(timeout), postData(std::move(postData)) {}

  engine::Task<std::optional<std::string>> SendWebRequest() const;

  std::string url;
  int timeout = 0;  // seconds; 0: none. Only the fallback path applies it.
  // Present: a POST of these pairs as an HTML form; absent: a GET.
  std::optional<PostData> postData;

 private:
  // Shared by the requesting side and the fallback's main-thread routine;
  // the requesting side reads it only once `done` is set.
  struct FallbackState {
    std::shared_ptr<platform::WebRequest> request;
    std::optional<std::string> result;
    bool done = false;
  };

  static engine::Task<std::optional<std::string>> Send(std::string url, int timeout,
                                                       std::optional<PostData> postData);
  static engine::Task<std::optional<std::string>> SendPrimary(std::string url,
                                                              std::optional<PostData> postData);
  static engine::Task<std::optional<std::string>> SendFallback(std::string url, int timeout,
                                                               std::optional<PostData> postData);
  static engine::Task<> RunFallback(std::shared_ptr<FallbackState> state, std::string url,
                                    int timeout, std::optional<PostData> postData);
};

}  // namespace content
