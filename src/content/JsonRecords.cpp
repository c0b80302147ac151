/*
 * Holds the non-template half of the reader: it parses a body into a tree, turns scalar JSON
 * values into C++ ones and matches keys to field names. Integers of both widths go through
 * WholeNumber, the 32-bit reader by way of the 64-bit one. The readers check the value before they
 * assign `out`, so a throw leaves `out` as it was. The messages thrown here name only the value;
 * the header's templates prefix the field and index as the error passes outward.
 */
#include "content/JsonRecords.h"

#include <cmath>
#include <optional>

#include "content/IsoDateTime.h"

namespace content {
namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The integer a number holds, or none for a fraction or a value beyond int64.
std::optional<int64_t> WholeNumber(const JsonRecords::Json& json) {
  // nlohmann's is_number_integer() is true for unsigned values as well, and its parser stores a
  // literal without a minus sign as unsigned. So -12 returns here, while 12 goes on to the range
  // check below.
  if (json.is_number_integer() && !json.is_number_unsigned()) return json.get<int64_t>();
  if (json.is_number_unsigned()) {
    const auto value = json.get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(value);
  }
  if (json.is_number_float()) {
    // 12.0 and 1e3 equal their truncation and pass as 12 and 1000; 1.5 does not.
    const double value = json.get<double>();
    // 2^63 is the first double beyond int64; the range check keeps the cast defined.
    if (!std::isfinite(value) || std::trunc(value) != value || value < -9.2233720368547758e18 ||
        value >= 9.2233720368547758e18) {
      return std::nullopt;
    }
    return static_cast<int64_t>(value);
  }
  return std::nullopt;
}

}  // namespace

JsonRecords::Json JsonRecords::Tree(std::string_view body) {
  try {
    return Json::parse(body.begin(), body.end());
  } catch (const Json::exception& error) {
    throw JsonError(std::string("not JSON: ") + error.what());
  }
}

void JsonRecords::Read(const Json& json, bool& out) {
  if (!json.is_boolean()) Mismatch("true or false", json);
  out = json.get<bool>();
}

void JsonRecords::Read(const Json& json, int64_t& out) {
  if (!json.is_number()) Mismatch("an integer", json);
  const auto value = WholeNumber(json);
  // Prints the value itself, since its kind ("number") would not show why 1.5 was refused.
  if (!value) throw JsonError("expected an integer, found " + json.dump());
  out = *value;
}

void JsonRecords::Read(const Json& json, int32_t& out) {
  int64_t value = 0;
  Read(json, value);
  // 2147483648 fits the 64-bit read above and is stopped here, before the cast could change its
  // value.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw JsonError("integer " + std::to_string(value) + " out of the 32-bit range");
  out = static_cast<int32_t>(value);
}

void JsonRecords::Read(const Json& json, double& out) {
  if (!json.is_number()) Mismatch("a number", json);
  out = json.get<double>();
}

void JsonRecords::Read(const Json& json, std::string& out) {
  if (json.is_null()) {
    out.clear();
    return;
  }
  if (!json.is_string()) Mismatch("a text", json);
  out = json.get_ref<const std::string&>();
}

void JsonRecords::Read(const Json& json, core::DateTime& out) {
  if (!json.is_string()) Mismatch("a date-time text", json);
  const auto& text = json.get_ref<const std::string&>();
  const auto date = IsoDateTime::Parse(text);
  if (!date) throw JsonError("\"" + text + "\" is not an ISO 8601 date-time");
  out = *date;
}

void JsonRecords::Read(const Json& json, std::set<int32_t>& out) {
  // Going through a list reuses its null handling and its "[i]" error prefix; the set then drops
  // duplicates.
  std::vector<int32_t> elements;
  Read(json, elements);
  out = std::set<int32_t>(elements.begin(), elements.end());
}

bool JsonRecords::SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

void JsonRecords::Mismatch(std::string_view what, const Json& json) {
  throw JsonError("expected " + std::string(what) + ", found " + json.type_name());
}

const JsonRecords::Json* JsonRecords::MemberFor(const Json& object, std::string_view name) {
  const auto exact = object.find(std::string(name));
  if (exact != object.end()) return &*exact;
  for (auto member = object.begin(); member != object.end(); ++member) {
    if (SameIgnoringCase(member.key(), name)) return &*member;
  }
  return nullptr;
}

JsonRecords::Json JsonRecords::KeyValue(const std::string& key) {
  // The emptiness test must come first because key[0] is read later. Ten characters at most keep
  // stoll from overflowing: "4" becomes the number 4, while "A", "-" and longer digit runs stay
  // texts and are looked up as names.
  const bool number =
      !key.empty() && key.size() <= 10 &&
      key.find_first_not_of("0123456789", key[0] == '-' ? 1 : 0) == std::string::npos && key != "-";
  if (number) return Json(std::stoll(key));
  return Json(key);
}

}  // namespace content
