/*
 * Turns parsed JSON into texts, 32-bit integers and date-times without mapping whole records. A
 * caller builds the tree with Tree, takes the elements of an array from Entries and reads each one
 * key by key. The lookups go through Member, which returns a null pointer for a missing key. A
 * value of the wrong kind ends in Fail, whose JsonError names the key. Entries hands out pointers
 * into the tree, so the tree must outlive them and stay unchanged.
 */
#include "content/HandReadJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "content/IsoDateTime.h"
#include "content/JsonError.h"
#include "engine/TrimText.h"

namespace content {
namespace {

[[noreturn]] void Fail(std::string_view key, const std::string& what) {
  throw JsonError("\"" + std::string(key) + "\": " + what);
}

int32_t IntOfText(std::string_view key, const std::string& text) {
  std::string_view digits = engine::TrimText(text);
  if (digits.empty()) return 0;
  // from_chars takes a leading minus but no plus, so "+7" is read as "7". A lone "+" leaves no
  // digits and fails below.
  if (digits.front() == '+') digits.remove_prefix(1);
  int32_t value = 0;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing characters: "12a" yields 12 without an error status, but stops
  // before the "a".
  if (status != std::errc() || end != digits.data() + digits.size())
    Fail(key, "\"" + text + "\" is not a 32-bit integer");
  return value;
}

int32_t IntOfNumber(std::string_view key, const HandReadJson::Json& number) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  const double value = number.get<double>();
  // A number written with a fraction or exponent still counts when its value is whole: 3.0 passes,
  // 2.5 does not.
  const bool whole = number.is_number_integer() || std::trunc(value) == value;
  // Checked before the casts below, which would otherwise cut off larger values. A double holds
  // each 32-bit integer exactly, so the bounds are exact.
  if (!whole || !(value >= kMin && value <= kMax))
    Fail(key, number.dump() + " is not a 32-bit integer");
  if (number.is_number_unsigned()) return static_cast<int32_t>(number.get<uint64_t>());
  if (number.is_number_integer()) return static_cast<int32_t>(number.get<int64_t>());
  return static_cast<int32_t>(value);
}

}  // namespace

HandReadJson::Json HandReadJson::Tree(std::string_view body) {
  try {
    return Json::parse(body.begin(), body.end());
  } catch (const Json::exception& error) {
    // Library errors are rethrown as JsonError, the type the other reads throw too.
    throw JsonError(std::string("not JSON: ") + error.what());
  }
}

std::vector<const HandReadJson::Json*> HandReadJson::Entries(const Json& body,
                                                             std::string_view key) {
  if (!body.is_object())
    throw JsonError(std::string("expected an object, found ") + body.type_name());
  std::vector<const Json*> entries;
  const Json* list = Member(body, key);
  if (list == nullptr || list->is_null()) return entries;
  if (!list->is_array()) Fail(key, std::string("expected an array, found ") + list->type_name());
  for (const Json& entry : *list) {
    if (!entry.is_object())
      Fail(key, std::string("expected an array of objects, found ") + entry.type_name());
    entries.push_back(&entry);
  }
  return entries;
}

std::string HandReadJson::Text(const Json& entry, std::string_view key) {
  const Json* value = Member(entry, key);
  if (value == nullptr || value->is_null()) return {};
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number() || value->is_boolean()) return value->dump();
  Fail(key, std::string("expected a text, found ") + value->type_name());
}

int32_t HandReadJson::Int(const Json& entry, std::string_view key) {
  const Json* value = Member(entry, key);
  if (value == nullptr || value->is_null()) return 0;
  if (value->is_number()) return IntOfNumber(key, *value);
  if (value->is_string()) return IntOfText(key, value->get_ref<const std::string&>());
  Fail(key, std::string("expected an integer, found ") + value->type_name());
}

core::DateTime HandReadJson::Date(const Json& entry, std::string_view key) {
  const Json* value = Member(entry, key);
  if (value == nullptr || value->is_null()) return core::DateTime::MinValue();
  if (!value->is_string())
    Fail(key, std::string("expected a date-time text, found ") + value->type_name());
  const auto& text = value->get_ref<const std::string&>();
  if (engine::TrimText(text).empty()) return core::DateTime::MinValue();
  const auto date = IsoDateTime::Parse(text);
  if (!date) Fail(key, "\"" + text + "\" is not an ISO 8601 date-time");
  return *date;
}

const HandReadJson::Json* HandReadJson::Member(const Json& entry, std::string_view key) {
  // An entry that is no object counts as one without the key, so Text, Int and Date give their
  // empty values for it.
  if (!entry.is_object()) return nullptr;
  const auto found = entry.find(std::string(key));
  return found == entry.end() ? nullptr : &*found;
}

}  // namespace content
