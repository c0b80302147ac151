#pragma once
// ParseOnWorker: runs a parse of outside bytes (a body, a card list file) as a
// work item and hands its outcome back on the main thread: the value, or the
// text of the error the parse threw. A parse must touch only what it
// captured (TaskController's rule for work functions).
// Main thread only.

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/TaskController.h"
#include "engine/Task.h"

namespace content {

template <class T>
struct Parsed {
  std::optional<T> value;  // none: the parse failed
  std::string error;       // why, when it failed
};

template <class F>
engine::Task<Parsed<std::invoke_result_t<F&>>> ParseOnWorker(F parse) {
  using T = std::invoke_result_t<F&>;
  auto work = [parse = std::move(parse)]() mutable -> Parsed<T> {
    try {
      return {parse(), {}};
    } catch (const std::exception& error) {
      return {std::nullopt, error.what()};
    } catch (...) {
      return {std::nullopt, "unknown error"};
    }
  };
  co_return co_await core::TaskController::WorkAsync(std::move(work));
}

}  // namespace content
