/*
 * Turns an HttpRequest into a configured curl handle and gathers what the transfer delivers. The
 * constructor gives curl pointers into this object, so the object must stay in place until the
 * transfer is over. Meanwhile OnHeader and OnBody fill response_, and OnProgress can abort once
 * StopWhen has installed it. Finish then adds the status and any error text and moves the response
 * out.
 */
#include "platform/CurlEasy.h"

#include <mutex>
#include <stdexcept>
#include <string_view>

#include "platform/FormEncoder.h"

namespace platform {
namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  // If the lambda throws, call_once leaves the flag unset and the next request tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("libcurl could not be initialised");
  });
}

// Returns a view into its input, which must outlive the result: "X-Kind: plain\r\n" becomes
// "X-Kind: plain".
std::string_view TrimLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  return text;
}

}  // namespace

CurlEasy::CurlEasy(const HttpRequest& request) {
  InitialiseCurlOnce();
  handle_ = curl_easy_init();
  if (handle_ == nullptr) throw std::runtime_error("libcurl could not make a request handle");
  curl_easy_setopt(handle_, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorText_);
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &CurlEasy::OnBody);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &CurlEasy::OnHeader);
  curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
  if (request.timeoutSeconds > 0)
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
  if (request.method == HttpMethod::Post) {
    // Kept in a member because curl does not copy POSTFIELDS. An empty form gives size 0 and still
    // posts an empty body.
    formBody_ = FormEncoder::Encode(request.form);
    curl_easy_setopt(handle_, CURLOPT_POST, 1L);
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(formBody_.size()));
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, formBody_.c_str());
  }
  for (const auto& [name, value] : request.headers)
    headerList_ = curl_slist_append(headerList_, (name + ": " + value).c_str());
  if (headerList_ != nullptr) curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headerList_);
}

CurlEasy::~CurlEasy() {
  // The handle still refers to the header list, so it is released first.
  curl_easy_cleanup(handle_);
  curl_slist_free_all(headerList_);
}

void CurlEasy::StopWhen(std::stop_token stop) {
  stop_ = std::move(stop);
  curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, &CurlEasy::OnProgress);
  curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, this);
  // curl calls the progress function only while NOPROGRESS is off.
  curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
}

HttpResponse CurlEasy::Finish(CURLcode code) {
  // The status stays 0 when no response arrived, as on a refused connection.
  curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &response_.status);
  if (code != CURLE_OK) {
    response_.error = Describe(code);
    response_.timedOut = code == CURLE_OPERATION_TIMEDOUT;
  }
  return std::move(response_);
}

std::string CurlEasy::Describe(CURLcode code) const {
  if (code == CURLE_ABORTED_BY_CALLBACK) return "the request was cancelled";
  std::string text = curl_easy_strerror(code);
  if (errorText_[0] != '\0') text += ": " + std::string(TrimLine(errorText_));
  return text;
}

// Can run several times for one body. Returning any other count than was given makes curl fail the
// transfer.
size_t CurlEasy::OnBody(char* data, size_t size, size_t count, void* self) {
  static_cast<CurlEasy*>(self)->response_.body.append(data, size * count);
  return size * count;
}

size_t CurlEasy::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& response = static_cast<CurlEasy*>(self)->response_;
  const std::string_view line = TrimLine(std::string_view(data, size * count));
  if (line.starts_with("HTTP/")) {
    response.headers.clear();  // a new response (after a redirect or "100 Continue")
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Only the first colon splits, so "X-Time: 10:30" gives "X-Time" and "10:30". The blank line
    // that ends the headers has no colon and is skipped.
    response.headers.emplace_back(std::string(TrimLine(line.substr(0, colon))),
                                  std::string(TrimLine(line.substr(colon + 1))));
  }
  return size * count;
}

int CurlEasy::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Non-zero makes curl end with CURLE_ABORTED_BY_CALLBACK, which Describe words as a
  // cancellation.
  return static_cast<CurlEasy*>(self)->stop_.stop_requested() ? 1 : 0;
}

}  // namespace platform
