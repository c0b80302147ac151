#pragma once
// HandReadJson: key-by-key reading of the content bodies that are not mapped
// onto records (the free test list, test texts, exams, sliders). Keys are
// matched exactly. A missing key (or null) reads as the empty text, 0, or an
// unset date-time; a number may also come as a numeric text and a text may
// come as a number; any other value fails the read with JsonError.
// Objects keep their members in the order of the body.
// Pure functions of their input; any thread.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"

namespace content {

class HandReadJson {
 public:
  using Json = nlohmann::ordered_json;

  // The tree of `body`; throws JsonError when the body is not JSON.
  static Json Tree(std::string_view body);

  // The objects of the array under `key` of the object `body`; none when the
  // key is missing or null. Throws JsonError when `body` is no object, the
  // value no array, or an element no object.
  static std::vector<const Json*> Entries(const Json& body, std::string_view key);

  // The value under `key` of the object `entry` as a text: a text as it is, a
  // number or true/false as written in the body.
  static std::string Text(const Json& entry, std::string_view key);
  // The value under `key` as a 32-bit integer: an integer number, or a text of
  // one (spaces around it allowed; the empty text reads as 0).
  static int32_t Int(const Json& entry, std::string_view key);
  // The value under `key` as an ISO 8601 date-time text (IsoDateTime); the
  // empty text reads as unset (DateTime::MinValue).
  static core::DateTime Date(const Json& entry, std::string_view key);

 private:
  static const Json* Member(const Json& entry, std::string_view key);
};

}  // namespace content
