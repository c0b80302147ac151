#pragma once
// CurlMulti: the libcurl multi handle behind CurlWebRequests. It holds the
// transfers still running and advances them with non-blocking steps, once per
// frame while any is running (a coroutine on the frame loop starts with the
// first transfer and ends with the last), and tells each transfer when it ends.
//
// Shared by the facility and by every request it made, so it outlives them
// all. Main thread only.

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/Task.h"

namespace platform {

class CurlWebRequest;

class CurlMulti : public std::enable_shared_from_this<CurlMulti> {
 public:
  CurlMulti();
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;
  ~CurlMulti();

  // Starts the transfer of `request` and makes sure the frame loop drives it.
  // REQUIRES: a running engine.
  void Add(CurlWebRequest& request);
  // Stops a transfer that has not ended (its request is going away).
  void Remove(CurlWebRequest& request);
  // One non-blocking step of every transfer; ended ones get their response.
  void Perform();
  size_t RunningCount() const { return running_.size(); }

 private:
  static engine::Task<> DriveEachFrame(std::weak_ptr<CurlMulti> multi);

  CURLM* handle_ = nullptr;
  std::unordered_map<CURL*, CurlWebRequest*> running_;
  bool driven_ = false;  // a frame-loop coroutine is driving the transfers
};

}  // namespace platform
