/*
 * Derives a notification's kind from which of its strings are filled, and copies its content into
 * a new storage card.
 */
#include "content/APINotification.h"

namespace content {

APINotification::Type APINotification::type() const {
  const bool picture = !bigPicture.empty();
  if (!context.empty()) return picture ? Type::FlashcardWithBigPicture : Type::Flashcard;
  return picture ? Type::TestWithBigPicture : Type::Test;
}

std::shared_ptr<storage::FlashCard> APINotification::ToFlashCard(
    const storage::Topic& topic) const {
  auto card = std::make_shared<storage::FlashCard>();
  card->id = id;
  card->image = bigPicture;
  card->text = context;
  // Only the topic's id goes in, into a reference made for this card alone.
  card->topic = std::make_shared<storage::FlashCardTopic>(storage::FlashCardTopic{topic.id});
  return card;
}

}  // namespace content
