#pragma once
// HandyFlashCards: one page of a topic's flash cards and the count of all cards
// of the topic. A plain record; the content cache keeps it too.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/RecordFields.h"
#include "storage/FlashCard.h"

namespace content {

struct HandyFlashCards {
  std::vector<std::shared_ptr<storage::FlashCard>> handy_flash_cards;
  int32_t total = 0;

  static constexpr std::string_view kClassName = "HandyFlashCards";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("handy_flash_cards", &HandyFlashCards::handy_flash_cards),
                      Field("total", &HandyFlashCards::total)};
  }
};

}  // namespace content
