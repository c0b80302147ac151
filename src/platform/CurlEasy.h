#pragma once
// CurlEasy: one libcurl transfer set up from an HttpRequest, with the buffers
// it fills; both HTTP adapters run their exchanges through it (CurlHttpClient
// performs it at once, CurlMulti drives it from the frame loop).
//
// Set-up: redirects followed (at most 10), curl's standard certificate checks
// (peer and host name against the system store), no signals (worker threads).
// Owned by one adapter object; used by one thread at a time.
// Failure: the constructor throws std::runtime_error when curl cannot make a
// handle; transfer faults come back from Finish as HttpResponse::error.

#include <curl/curl.h>

#include <stop_token>
#include <string>

#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

namespace platform {

class CurlEasy {
 public:
  explicit CurlEasy(const HttpRequest& request);
  CurlEasy(const CurlEasy&) = delete;
  CurlEasy& operator=(const CurlEasy&) = delete;
  ~CurlEasy();

  CURL* handle() const { return handle_; }
  // Aborts the transfer soon after `stop` is requested.
  void StopWhen(std::stop_token stop);
  // The response once the transfer ended with `code`. Call once.
  HttpResponse Finish(CURLcode code);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  // curl's own message for a failed transfer, or none.
  std::string Describe(CURLcode code) const;

  CURL* handle_ = nullptr;
  curl_slist* headerList_ = nullptr;
  std::string formBody_;  // read by curl during the transfer
  HttpResponse response_;
  std::stop_token stop_;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform
