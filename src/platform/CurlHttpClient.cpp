/*
 * Performs a request on the calling thread and turns an exception from the set-up into a failed
 * response.
 */
#include "platform/CurlHttpClient.h"

#include <exception>

#include "platform/CurlEasy.h"

namespace platform {

HttpResponse CurlHttpClient::Send(const HttpRequest& request, std::stop_token stop) {
  // The caller's request is const, so the default time-out is filled in on a copy.
  HttpRequest limited = request;
  if (limited.timeoutSeconds <= 0) limited.timeoutSeconds = defaultTimeoutSeconds_;
  try {
    CurlEasy transfer(limited);
    if (stop.stop_possible()) transfer.StopWhen(std::move(stop));
    return transfer.Finish(curl_easy_perform(transfer.handle()));
  } catch (const std::exception& error) {
    HttpResponse failed;
    failed.error = error.what();
    return failed;
  }
}

}  // namespace platform
