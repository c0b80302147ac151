#pragma once
// Topic: a flash card category: from the server, built in, or the student's
// own. Holds the cards loaded so far and which pages of them were loaded.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/RecordFields.h"
#include "storage/FlashCard.h"

namespace storage {

struct Topic {
  bool fromDatabase = false;
  int32_t id = 0;
  std::string name;
  std::set<int32_t> loadedPages;
  std::vector<std::shared_ptr<FlashCard>> flashCards;
  int32_t flashCardCount = 0;

  // The topic's key, derived from its name by a fixed hash so that it stays the
  // same across runs: personal categories and built-in topics get keys of
  // their own apart from a server topic of the same name.
  int32_t GetUniqueId(bool isPersonal) const;
  // Gives the topic its key when its id is still 0.
  void CheckId(bool isPersonal);
  // The hash of a text over its UTF-16 code units.
  static int32_t NameHash(std::string_view name);

  static constexpr std::string_view kClassName = "Topic";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("fromDatabase", &Topic::fromDatabase),
                      Field("id", &Topic::id),
                      Field("name", &Topic::name),
                      Field("loadedPages", &Topic::loadedPages),
                      Field("flashCards", &Topic::flashCards),
                      Field("flashCardCount", &Topic::flashCardCount)};
  }
};

}  // namespace storage
