#pragma once
// CachedRestClient: a typed read with two caches in front of RestClient: the
// content cache (CacheController's stored copy of the URL's record) and
// `cachedURLs`, the records read from the server in this run.
//
// Get hands out a stored copy at once and, when asked to, refreshes it from
// the server in the background: the refresh overwrites that very record in
// place (RestClient copies the fields over on the main thread), so whoever
// holds it sees the server's values; nobody is notified. During one run each
// URL is asked of the server at most once through this class: the first
// caller gets the record kept in `cachedURLs`, later callers deep copies.
// A read that gives no result is not remembered, so a later read asks again.
//
// The cache is the scene's single instance of `Cache`; it offers
//   engine::Task<std::shared_ptr<T>> GetObject<T>(std::string key, bool md5)
//   SetObject(std::string key, std::shared_ptr<T> obj, bool md5)
// Main thread only (reads, their continuations and `cachedURLs`).
// Failure: no result, as RestClient; nothing is written to either cache
// then. A copy from `cachedURLs` that cannot be made logs
// "Can't serialize this object." and gives no result.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "content/RestClient.h"
#include "core/Singleton.h"
#include "engine/MainThread.h"
#include "engine/Task.h"
#include "storage/GeneralExtensions.h"

namespace storage {
class CacheController;
}

namespace content {

class CachedRestClient {
 public:
  // `requestServer`: consult the server even when a stored copy exists.
  template <class T, class Cache = storage::CacheController>
  static engine::Task<std::shared_ptr<T>> Get(std::string url, bool requestServer);

  // The network step of Get, also used alone for a refresh: a copy from
  // `cachedURLs`, else a read from the server into `obj` (or a new record),
  // stored in both caches.
  template <class T, class Cache = storage::CacheController>
  static engine::Task<std::shared_ptr<T>> GetFromRestClient(std::string url,
                                                            std::shared_ptr<T> obj);

  // URL to the record read for it in this run (a std::shared_ptr<T>). Starts
  // empty with the process; never saved, never cleared.
  static std::unordered_map<std::string, std::any>& cachedURLs();
};

template <class T, class Cache>
engine::Task<std::shared_ptr<T>> CachedRestClient::Get(std::string url, bool requestServer) {
  engine::MainThread::Check("CachedRestClient::Get");
  std::shared_ptr<T> obj =
      co_await core::Singleton<Cache>::Instance().template GetObject<T>(url, true);
  if (obj && !requestServer) co_return obj;
  if (obj) {
    GetFromRestClient<T, Cache>(std::move(url), obj);  // runs on; not awaited
    co_return obj;
  }
  co_return co_await GetFromRestClient<T, Cache>(std::move(url), nullptr);
}

template <class T, class Cache>
engine::Task<std::shared_ptr<T>> CachedRestClient::GetFromRestClient(std::string url,
                                                                     std::shared_ptr<T> obj) {
  engine::MainThread::Check("CachedRestClient::GetFromRestClient");
  if (auto it = cachedURLs().find(url); it != cachedURLs().end()) {
    // An entry of another record type is read again from the server.
    if (const auto* held = std::any_cast<std::shared_ptr<T>>(&it->second)) {
      std::optional<T> copy = co_await storage::GeneralExtensions::Copy(**held);
      co_return copy ? std::make_shared<T>(std::move(*copy)) : nullptr;
    }
  }
  std::shared_ptr<T> result = co_await RestClient::Get<T>(url, 0, std::move(obj), std::nullopt);
  if (!result) co_return nullptr;
  if (Cache* cache = core::Singleton<Cache>::instance()) cache->SetObject(url, result, true);
  cachedURLs().insert_or_assign(std::move(url), result);
  co_return result;
}

}  // namespace content
