#pragma once
// Topics: one page of the flash card topics endpoint and the count of all
// topics. A plain record; the content cache keeps it too.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/RecordFields.h"
#include "storage/Topic.h"

namespace content {

struct Topics {
  std::vector<std::shared_ptr<storage::Topic>> topics;
  int32_t total = 0;

  static constexpr std::string_view kClassName = "Topics";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("topics", &Topics::topics), Field("total", &Topics::total)};
  }
};

}  // namespace content
