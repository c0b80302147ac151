#pragma once
// RestClient: a typed read: sends an AsyncWWW request and reads the JSON body
// into a record (JsonRecords), either a new one or, when `defaultValue` is
// given, that very record updated in place. Holds no state.
//
// The body is read on a worker into a record of the worker's own (a new one,
// or a deep copy of `defaultValue` taken on the main thread); the main thread
// then copies the fields over in one step, so code reading `defaultValue`
// meanwhile never sees it half-written.
// Main thread only; the result arrives on the main thread.
// Failure: no result for a request that gave none (nothing more is logged)
// and for a body that does not read as the record (the 403 text included),
// which logs "Couldn't deserialize the defaultValue, {body}, {error}" and
// leaves `defaultValue` as it was.

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "content/AsyncWWW.h"
#include "content/JsonRecords.h"
#include "core/TaskController.h"
#include "engine/Task.h"
#include "storage/RecordCopy.h"

namespace content {

class RestClient {
 public:
  template <class T>
  static engine::Task<std::shared_ptr<T>> Get(
      std::string url, int timeout = 0, std::shared_ptr<T> defaultValue = nullptr,
      std::optional<AsyncWWW::PostData> postData = std::nullopt);

 private:
  template <class T>
  struct Parsed {
    std::optional<T> record;  // none: the body did not read
    std::string error;
  };

  static void LogParseFailure(const std::string& text, const std::string& error);
};

template <class T>
engine::Task<std::shared_ptr<T>> RestClient::Get(std::string url, int timeout,
                                                 std::shared_ptr<T> defaultValue,
                                                 std::optional<AsyncWWW::PostData> postData) {
  std::optional<std::string> text =
      co_await AsyncWWW(std::move(url), timeout, std::move(postData)).SendWebRequest();
  if (!text) co_return nullptr;

  std::optional<T> start;
  if (defaultValue) start = storage::RecordCopy::Of(*defaultValue);
  auto read = [text = *text, start = std::move(start)]() mutable -> Parsed<T> {
    try {
      if (start) {
        FillJson(text, *start);
        return {std::move(start), {}};
      }
      return {ParseJson<T>(text), {}};
    } catch (const std::exception& error) {
      return {std::nullopt, error.what()};
    } catch (...) {
      return {std::nullopt, "unknown error"};
    }
  };
  Parsed<T> parsed = co_await core::TaskController::WorkAsync(std::move(read));
  if (!parsed.record) {
    LogParseFailure(*text, parsed.error);
    co_return nullptr;
  }
  if (!defaultValue) co_return std::make_shared<T>(std::move(*parsed.record));
  *defaultValue = std::move(*parsed.record);
  co_return defaultValue;
}

}  // namespace content
