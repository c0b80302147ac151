#include "platform/CurlMulti.h"

#include <stdexcept>

#include "engine/MainThread.h"
#include "engine/NextFrame.h"
#include "platform/CurlWebRequest.h"

namespace platform {

CurlMulti::CurlMulti() {
  handle_ = curl_multi_init();
  if (handle_ == nullptr) throw std::runtime_error("libcurl could not make a multi handle");
}

CurlMulti::~CurlMulti() {
  // Every request holds this object, so none is running any more.
  curl_multi_cleanup(handle_);
}

void CurlMulti::Add(CurlWebRequest& request) {
  engine::MainThread::Check("CurlMulti::Add");
  if (curl_multi_add_handle(handle_, request.handle()) != CURLM_OK)
    throw std::runtime_error("libcurl could not start the request");
  running_[request.handle()] = &request;
  if (!driven_) {
    driven_ = true;
    DriveEachFrame(weak_from_this());
  }
  Perform();  // starts connecting without waiting for the next frame
}

void CurlMulti::Remove(CurlWebRequest& request) {
  if (running_.erase(request.handle()) > 0) curl_multi_remove_handle(handle_, request.handle());
}

void CurlMulti::Perform() {
  int stillRunning = 0;
  curl_multi_perform(handle_, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(handle_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    auto it = running_.find(easy);
    if (it == running_.end()) continue;
    CurlWebRequest* request = it->second;
    running_.erase(it);
    curl_multi_remove_handle(handle_, easy);
    request->Finish(code);
  }
}

engine::Task<> CurlMulti::DriveEachFrame(std::weak_ptr<CurlMulti> weak) {
  // Clears the flag however the coroutine ends: when nothing runs any more, or
  // destroyed with the engine's waiting coroutines.
  struct ClearDriven {
    std::weak_ptr<CurlMulti> multi;
    ~ClearDriven() {
      if (auto alive = multi.lock()) alive->driven_ = false;
    }
  } clear{weak};
  for (;;) {
    co_await engine::NextFrame();
    auto multi = weak.lock();
    if (!multi || multi->running_.empty()) co_return;
    multi->Perform();
  }
}

}  // namespace platform
