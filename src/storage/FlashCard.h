#pragma once
// FlashCard: one card: its topic, text, source line and optional picture name.

#include <cstdint>
#include <memory>
#include <string>

#include "core/RecordFields.h"
#include "storage/FlashCardTopic.h"

namespace storage {

struct FlashCard {
  std::shared_ptr<FlashCardTopic> topic;
  int32_t id = 0;
  std::string text;
  std::string source;
  std::string image;

  static constexpr std::string_view kClassName = "FlashCard";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("topic", &FlashCard::topic), Field("id", &FlashCard::id),
                      Field("text", &FlashCard::text), Field("source", &FlashCard::source),
                      Field("image", &FlashCard::image)};
  }
};

}  // namespace storage
