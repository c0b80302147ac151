#pragma once
// APINotification: one past push notification as the server lists it: a flash
// card (`context` filled) or a test (`test` holds a test text), either with or
// without a big picture. A plain record; read as part of APINotifications.
// Any thread may read it; the content store owns the listed ones.

#include <cstdint>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "core/RecordFields.h"
#include "storage/FlashCard.h"
#include "storage/Topic.h"

namespace content {

struct APINotification {
  enum class Type : int32_t {
    Flashcard = 0,
    FlashcardWithBigPicture = 1,
    Test = 2,
    TestWithBigPicture = 3
  };

  int32_t id = 0;
  std::string title;
  std::string bigPicture;
  core::DateTime date;
  std::string context;
  std::string test;

  // The kind: a flash card when `context` is not empty, else a test; "with big
  // picture" when `bigPicture` is not empty. `test` does not enter into it.
  Type type() const;
  // A new card of this flash card notification, filed under `topic`: id, text
  // and picture from the notification, no source line.
  std::shared_ptr<storage::FlashCard> ToFlashCard(const storage::Topic& topic) const;

  static constexpr std::string_view kClassName = "APINotification";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &APINotification::id),
                      Field("title", &APINotification::title),
                      Field("bigPicture", &APINotification::bigPicture),
                      Field("date", &APINotification::date),
                      Field("context", &APINotification::context),
                      Field("test", &APINotification::test)};
  }
};

}  // namespace content
