#pragma once
// FlashCardTopic: the topic a flash card belongs to, by id.

#include <cstdint>

#include "core/RecordFields.h"

namespace storage {

struct FlashCardTopic {
  int32_t id = 0;

  static constexpr std::string_view kClassName = "FlashCardTopic";
  static constexpr auto Fields() { return std::tuple{core::Field("id", &FlashCardTopic::id)}; }
};

}  // namespace storage
