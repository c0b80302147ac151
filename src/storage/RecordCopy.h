#pragma once
// RecordCopy: a deep copy of a record value (a record, a shared record, a list
// of them, a text) that keeps the sharing: a record held twice in the original
// is one record, held twice, in the copy. A save takes one on the main thread
// so that a worker can encode it while the main thread goes on changing the
// records. Pure function of its input; any thread.

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/RecordFields.h"

namespace storage {

class RecordCopy {
 public:
  template <class T>
  static T Of(const T& value) {
    Copies copies;
    return Copy(value, copies);
  }

 private:
  using Copies = std::unordered_map<const void*, std::shared_ptr<void>>;

  template <class T>
  static T Copy(const T& value, Copies& copies) {
    if constexpr (core::Record<T>) {
      T copy = value;  // plain fields by value; shared records copied below
      core::ForEachField(copy, [&](std::string_view, auto& field) { field = Copy(field, copies); });
      return copy;
    } else {
      return value;  // primitives, texts, dates, enums, sets and maps of those
    }
  }

  template <class R>
  static std::shared_ptr<R> Copy(const std::shared_ptr<R>& record, Copies& copies) {
    if (!record) return nullptr;
    auto& slot = copies[record.get()];
    if (slot) return std::static_pointer_cast<R>(slot);
    auto copy = std::make_shared<R>(*record);
    slot = copy;  // before the fields, so that a cycle finds it
    core::ForEachField(*copy, [&](std::string_view, auto& field) { field = Copy(field, copies); });
    return copy;
  }

  template <class T>
  static std::vector<T> Copy(const std::vector<T>& list, Copies& copies) {
    std::vector<T> copy;
    copy.reserve(list.size());
    for (const T& element : list)
      copy.push_back(Copy(element, copies));
    return copy;
  }
};

}  // namespace storage
