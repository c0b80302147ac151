#pragma once
// NrbfLink: how a value refers to an object or array of the graph: strongly (shares ownership,
// the normal case) or weakly (does not own; used for the links that close a cycle, so that a
// graph with cycles is still freed when its last outside owner lets go).
//
// NrbfReader makes the links that close cycles weak; code that builds a graph with a cycle
// must make one link of the cycle weak itself, or the cycle is never freed. A weak link reads
// as expired once every strong owner of its target is gone.

#include <memory>
#include <utility>

namespace storage {

template <typename T>
class NrbfLink {
 public:
  NrbfLink() = default;
  explicit NrbfLink(std::shared_ptr<T> target) : strong_(std::move(target)) {}

  // The target, or nullptr when a weak link has expired.
  std::shared_ptr<T> Get() const { return strong_ ? strong_ : weak_.lock(); }

  bool IsWeak() const { return !strong_; }

  // Stops owning the target; the link keeps reaching it while others own it.
  void MakeWeak() {
    if (!strong_) return;
    weak_ = strong_;
    strong_.reset();
  }

 private:
  std::shared_ptr<T> strong_;
  std::weak_ptr<T> weak_;
};

}  // namespace storage
