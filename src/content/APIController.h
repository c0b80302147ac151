#pragma once
// APIController: the content endpoints read as raw text (free tests, exams,
// sliders), with the content cache in front. GetText hands out the stored
// copy of a URL's text at once, when there is one, and refreshes it from the
// server in the background: the refresh runs on the main thread through
// MainThreadHelper in a later frame and stores the server's text for the URL.
// Without a stored copy the server is asked and its text stored and returned.
//
// One controller in the scene for the whole run (Singleton). Main thread
// only; the results arrive on the main thread. Texts are cached under their
// URL's MD5 (CacheController "text_" entries); without a CacheController in
// the scene every read goes to the server and nothing is stored.
// REQUIRES: the MainThreadHelper dispatcher in the scene (it runs the refresh).
// Failure: no result when there is no stored copy and the server gives no
// text; a refresh that gets no text leaves the stored copy as it was. Network
// and server faults are logged by the request layer, never raised.

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/Task.h"

namespace content {

class APIController : public core::Singleton<APIController> {
 public:
  // The text of `url` through the text cache, or none.
  engine::Task<std::optional<std::string>> GetText(std::string url);
  // GetText of the free test page `page` (query offset = page × 20).
  engine::Task<std::optional<std::string>> GetFreeTestsAsync(int page);
  engine::Task<std::optional<std::string>> GetExamsAsync();
  engine::Task<std::optional<std::string>> GetSlidersAsync();

  static void RegisterClass();

 private:
  // Asks the server for `url` again and stores the text that arrives.
  static engine::Task<> Refresh(std::string url);
  // Stores `text` as the copy of `url`, when there is a cache.
  static void Store(const std::string& url, std::string text);
};

}  // namespace content
