// Fuzz target for JsonRecords, the reader of the typed content bodies, and for the card list
// files that ship with the app.
//
// Any input may be refused with JsonError, but nothing else may happen: no crash, hang, leak or
// undefined behaviour. Whatever the reader accepts, the content cache must be able to store:
// the record's stored form reads back and writes the same bytes again. Reading into a fresh
// record and filling a default one in place give the same record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/APINotifications.h"
#include "content/BuiltInCards.h"
#include "content/HandyFlashCards.h"
#include "content/JsonError.h"
#include "content/JsonRecords.h"
#include "content/Lectures.h"
#include "content/NotificationAds.h"
#include "content/Topics.h"
#include "storage/Question.h"
#include "storage/Serializer.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

template <class R>
void ReadAndStore(const std::string& body) {
  R parsed;
  try {
    parsed = content::ParseJson<R>(body);
  } catch (const content::JsonError&) {
    return;
  }
  R filled;
  content::FillJson(body, filled);  // accepted once, so accepted again
  const auto bytes = storage::Serializer::Serialize(parsed);
  Check(bytes.has_value());
  Check(storage::Serializer::Serialize(filled) == bytes);
  const R back = storage::Serializer::DeSerialize<R>(*bytes);
  Check(storage::Serializer::Serialize(back) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  ReadAndStore<content::Lectures>(body);
  ReadAndStore<content::APINotifications>(body);
  ReadAndStore<content::HandyFlashCards>(body);
  ReadAndStore<content::Topics>(body);
  ReadAndStore<content::NotificationAds>(body);
  ReadAndStore<storage::Question>(body);
  try {
    for (const auto& card : content::BuiltInCards::Cards(body))
      Check(card->id >= 100000 && card->id <= 999998);
  } catch (const content::JsonError&) {
  }
  return 0;
}
