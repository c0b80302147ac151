/*
 * Turns the text of a card list into FlashCard records and builds the empty Topic that can hold
 * them. Cards reads its entries through ParseCardList, which refuses null ones, so it can
 * dereference them unchecked. Card and topic ids both come from DrawId.
 */
#include "content/BuiltInCards.h"

#include "content/JsonError.h"
#include "content/JsonRecords.h"
#include "content/SeededRandom.h"

namespace content {

std::vector<std::shared_ptr<AdditionalFlashCard>> BuiltInCards::ParseCardList(
    std::string_view text) {
  auto entries = JsonRecords::Parse<std::vector<std::shared_ptr<AdditionalFlashCard>>>(text);
  for (size_t i = 0; i < entries.size(); ++i) {
    // A JSON null parses to a null pointer, so it is refused here by its zero-based index:
    // "[null]" reports [0].
    if (!entries[i]) throw JsonError("[" + std::to_string(i) + "] expected an object, found null");
  }
  return entries;
}

std::vector<std::shared_ptr<storage::FlashCard>> BuiltInCards::Cards(std::string_view text) {
  std::vector<std::shared_ptr<storage::FlashCard>> cards;
  for (const auto& entry : ParseCardList(text)) {
    auto card = std::make_shared<storage::FlashCard>();
    card->text = entry->word;
    card->source = entry->source;
    card->id = DrawId(entry->word);
    cards.push_back(std::move(card));
  }
  return cards;
}

std::shared_ptr<storage::Topic> BuiltInCards::MakeTopic(std::string_view name) {
  auto topic = std::make_shared<storage::Topic>();
  topic->name = std::string(name);
  topic->fromDatabase = true;
  topic->id = DrawId(name);
  return topic;
}

int32_t BuiltInCards::DrawId(std::string_view name) {
  // A fresh generator per call keeps the id independent of earlier draws; equal texts therefore
  // get equal ids. The upper bound is exclusive, so 999999 is not drawn.
  return SeededRandom(storage::Topic::NameHash(name)).Next(100000, 999999);
}

}  // namespace content
