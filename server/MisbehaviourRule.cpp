/*
 * Turns a JSON object into a rule and applies the rule to a reply. Parse feeds each key to
 * ReadField, which checks the value and fills one field; the first refusal ends the parse with its
 * message. Matches tests a request's host and path, Apply edits the reply in a fixed order, and
 * UseOnce counts down. The delay is not applied here, only handed out through delay(). One table
 * of body names serves both reading and ToJson.
 */
#include "server/MisbehaviourRule.h"

#include <array>
#include <utility>

#include "server/Charset.h"
#include "server/ThemeRouter.h"

namespace devserver {
namespace {

constexpr std::array<std::pair<std::string_view, MisbehaviourRule::Body>, 4> kBodies = {{
    {"truncated", MisbehaviourRule::Body::Truncated},
    {"not_json", MisbehaviourRule::Body::NotJson},
    {"empty", MisbehaviourRule::Body::Empty},
    {"dropped", MisbehaviourRule::Body::Dropped},
}};

constexpr std::string_view kNoCharset = "none";

// Floating-point numbers such as 5.0 are refused, not rounded. An unsigned value too large for
// long long turns negative in the conversion, so it fails the low check as long as low is not
// negative.
std::optional<long long> WholeNumber(const Json& value, long long low, long long high) {
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<long long>();
  if (number < low || number > high) return std::nullopt;
  return number;
}

}  // namespace

std::optional<MisbehaviourRule> MisbehaviourRule::Parse(const Json& asked, std::string* error) {
  if (!asked.is_object()) {
    *error = "a rule is a JSON object";
    return std::nullopt;
  }
  MisbehaviourRule rule;
  for (const auto& [key, value] : asked.items()) {
    if (!rule.ReadField(key, value, error)) return std::nullopt;
  }
  // A rule with only path, host or count is refused here. Presence counts, not effect: a delay_ms
  // of 0 passes.
  if (!rule.status_ && !rule.delay_ && !rule.text_ && !rule.charset_ &&
      rule.body_ == Body::Unchanged) {
    *error = "the rule changes nothing: give status, delay_ms, text, charset or body";
    return std::nullopt;
  }
  return rule;
}

bool MisbehaviourRule::ReadField(const std::string& key, const Json& value, std::string* error) {
  auto refuse = [&](std::string_view expected) {
    *error = "\"" + key + "\" must be " + std::string(expected);
    return false;
  };
  if (key == "path") {
    if (!value.is_string() || !value.get<std::string>().starts_with('/')) {
      return refuse("a path starting with /");
    }
    path_ = value.get<std::string>();
  } else if (key == "host") {
    if (!value.is_string() || value.get<std::string>().empty()) return refuse("a host name");
    // Normalised because Matches compares exactly: "Yks.localhost:8080" is stored as
    // "yks.localhost".
    host_ = ThemeRouter::HostName(value.get<std::string>());
  } else if (key == "status") {
    auto status = WholeNumber(value, 100, 599);
    if (!status) return refuse("a status code from 100 to 599");
    status_ = static_cast<int>(*status);
  } else if (key == "delay_ms") {
    auto delay = WholeNumber(value, 0, kLongestDelay.count());
    if (!delay) return refuse("a whole number of milliseconds from 0 to 600000");
    delay_ = std::chrono::milliseconds(*delay);
  } else if (key == "text") {
    if (!value.is_string()) return refuse("a string");
    text_ = value.get<std::string>();
  } else if (key == "charset") {
    if (!value.is_string()) return refuse("a charset name");
    const auto name = value.get<std::string>();
    if (name != kNoCharset && !Charset::IsKnown(name)) return refuse("a known charset or none");
    charset_ = name;
  } else if (key == "body") {
    for (const auto& [name, body] : kBodies) {
      if (value.is_string() && value.get<std::string>() == name) body_ = body;
    }
    // body_ still has its initial value when the value is no string or no name in the table
    // matched.
    if (body_ == Body::Unchanged) return refuse("truncated, not_json, empty or dropped");
  } else if (key == "count") {
    auto count = WholeNumber(value, 1, 1000000);
    if (!count) return refuse("a whole number from 1");
    remaining_ = static_cast<int>(*count);
  } else {
    *error = "unknown key \"" + key +
             "\" (known: path, host, status, delay_ms, text, charset, body, count)";
    return false;
  }
  return true;
}

bool MisbehaviourRule::Matches(std::string_view hostName, std::string_view path) const {
  if (!host_.empty() && host_ != hostName) return false;
  if (path_.empty()) return true;
  if (path_.ends_with('*'))
    return path.starts_with(std::string_view(path_).substr(0, path_.size() - 1));
  return path == path_;
}

// The order matters: the replacement text is set first so that the charset step re-encodes it, and
// the body step follows, so truncation halves the encoded bytes and not_json or empty replace any
// text.
void MisbehaviourRule::Apply(Reply& reply) const {
  if (text_) reply.body = *text_;
  if (charset_ && IsText(reply.contentType)) ApplyCharset(reply);
  ApplyBody(reply);
  if (status_) reply.status = *status_;
}

void MisbehaviourRule::ApplyCharset(Reply& reply) const {
  // Cuts off the parameters: "application/json; charset=utf-8" gives "application/json". Without a
  // semicolon find returns npos and the whole type is kept.
  const std::string type = reply.contentType.substr(0, reply.contentType.find(';'));
  if (*charset_ == kNoCharset) {
    reply.contentType = type;
    return;
  }
  // A body that cannot be re-encoded keeps its bytes; the names were checked by Parse.
  if (auto encoded = Charset::FromUtf8(reply.body, *charset_)) reply.body = std::move(*encoded);
  reply.contentType = type + "; charset=" + *charset_;
}

void MisbehaviourRule::ApplyBody(Reply& reply) const {
  switch (body_) {
    case Body::Unchanged:
      break;
    case Body::Truncated:
      // Integer division: 7 bytes become 3, and the cut may fall inside a multi-byte character.
      reply.body.resize(reply.body.size() / 2);
      break;
    case Body::NotJson:
      reply.body = kNotJsonBody;
      break;
    case Body::Empty:
      reply.body.clear();
      break;
    case Body::Dropped:
      reply.transfer = Reply::Transfer::CutOff;
      break;
  }
}

// With a count of 2 the first call returns false and the second true. Parse admits no count below
// 1, and the caller must drop the rule on true, or the next call would count below zero.
bool MisbehaviourRule::UseOnce() {
  if (!remaining_) return false;
  return --*remaining_ == 0;
}

Json MisbehaviourRule::ToJson() const {
  Json asked = Json::object();
  if (!path_.empty()) asked["path"] = path_;
  if (!host_.empty()) asked["host"] = host_;
  if (status_) asked["status"] = *status_;
  if (delay_) asked["delay_ms"] = delay_->count();
  if (text_) asked["text"] = *text_;
  if (charset_) asked["charset"] = *charset_;
  for (const auto& [name, body] : kBodies) {
    // Unchanged is not in the table, so it writes no "body" key.
    if (body == body_) asked["body"] = name;
  }
  if (remaining_) asked["count"] = *remaining_;
  return asked;
}

bool MisbehaviourRule::IsText(std::string_view contentType) {
  return contentType.starts_with("application/json") || contentType.starts_with("text/");
}

}  // namespace devserver
