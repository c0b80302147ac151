/*
 * Holds the one URL map that CachedRestClient's templates share across record types, built on
 * first use.
 */
#include "content/CachedRestClient.h"

namespace content {

std::unordered_map<std::string, std::any>& CachedRestClient::cachedURLs() {
  static std::unordered_map<std::string, std::any> urls;
  return urls;
}

}  // namespace content
