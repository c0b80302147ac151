#pragma once
// AdditionalFlashCard: one entry of a card list file that ships with the app:
// the card text and its source line. A plain record; read by BuiltInCards.

#include <string>

#include "core/RecordFields.h"

namespace content {

struct AdditionalFlashCard {
  std::string word;
  std::string source;

  static constexpr std::string_view kClassName = "AdditionalFlashCard";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("word", &AdditionalFlashCard::word),
                      Field("source", &AdditionalFlashCard::source)};
  }
};

}  // namespace content
