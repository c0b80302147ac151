#pragma once
// BuiltInCards: the flash card topics that ship with the app, one card list
// file each under "additionalTopics/{app type}/": a JSON array of objects with
// "word" (the card text) and "source" (its source line). A topic is named by
// its file; topic and card ids are drawn from SeededRandom seeded with the
// name hash of Topic (the topic's name, the card's text), so they stay the
// same from run to run.
// Pure functions of their input; any thread (the content store parses the
// files on a worker and adds the cards on the main thread).
// Failure: JsonError for a file that is not a card list.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "content/AdditionalFlashCard.h"
#include "storage/FlashCard.h"
#include "storage/Topic.h"

namespace content {

class BuiltInCards {
 public:
  // The entries of a card list file, in file order.
  static std::vector<std::shared_ptr<AdditionalFlashCard>> ParseCardList(std::string_view text);
  // One card per entry of a card list file: `text` = "word", `source` =
  // "source", `id` = DrawId of the word; no topic and no picture.
  static std::vector<std::shared_ptr<storage::FlashCard>> Cards(std::string_view text);
  // A built-in topic without cards: `name`, `fromDatabase` true, `id` = DrawId(name).
  static std::shared_ptr<storage::Topic> MakeTopic(std::string_view name);
  // The id of a built-in topic or card: a number from 100000 to 999998 that
  // depends only on `name`.
  static int32_t DrawId(std::string_view name);
};

}  // namespace content
