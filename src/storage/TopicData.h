#pragma once
// TopicData: the card viewer's position in one topic, keyed by the topic's id.

#include <cstdint>

#include "core/RecordFields.h"

namespace storage {

struct TopicData {
  int32_t id = 0;
  int32_t lastIndex = 0;

  static constexpr std::string_view kClassName = "TopicData";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &TopicData::id), Field("lastIndex", &TopicData::lastIndex)};
  }
};

}  // namespace storage
