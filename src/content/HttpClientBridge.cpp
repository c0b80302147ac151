/*
 * Moves the URL into an AsyncWWW request and returns that request's task.
 */
#include "content/HttpClientBridge.h"

#include "content/AsyncWWW.h"

namespace content {

engine::Task<std::optional<std::string>> HttpClientBridge::GetStringAsync(std::string url) const {
  return AsyncWWW(std::move(url), std::nullopt).SendWebRequest();
}

}  // namespace content
