// MisbehaviourRule: one way in which the devserver answers wrongly on purpose, as a test asks
// with POST /__control/misbehave. A rule names which requests it takes (an exact path, or a
// path prefix ending in "*", and optionally a host) and what it does to their replies:
//
//   "status": N          the reply's status code becomes N (the body stays)
//   "delay_ms": N        the reply is held back N ms (at most 600000)
//   "text": "..."        the body becomes this text
//   "charset": NAME      the body is re-encoded into NAME and the content type names it;
//                        "none" drops the charset from the content type, body unchanged
//   "body": "truncated"  the body is cut to its first half (a complete reply, broken JSON)
//           "not_json"   the body becomes an HTML error page, the content type still JSON
//           "empty"      the body is empty
//           "dropped"    the headers announce the whole body, half is sent, the connection
//                        is closed (a transfer that breaks off)
//   "count": N           the rule takes only the next N requests; without it, every request
//                        until POST /__control/reset
//
// A value; Parse refuses unknown keys and wrong types with a message, so that a mistyped
// rule fails the test that sets it instead of silently doing nothing. Not thread-safe by
// itself: Misbehaviour keeps the rules under its lock.

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "server/Json.h"

#include "server/Reply.h"

namespace devserver {

class MisbehaviourRule {
 public:
  enum class Body { Unchanged, Truncated, NotJson, Empty, Dropped };

  static constexpr std::chrono::milliseconds kLongestDelay{600000};
  // The body of "not_json": what a proxy in front of a broken server sends.
  static constexpr std::string_view kNotJsonBody =
      "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>"
      "<body><h1>502 Bad Gateway</h1></body></html>\n";

  // The rule that the JSON object `asked` describes; none with `*error` set when it is not
  // a valid rule.
  static std::optional<MisbehaviourRule> Parse(const Json& asked, std::string* error);

  // `hostName`: the Host header's name without the port (ThemeRouter::HostName).
  bool Matches(std::string_view hostName, std::string_view path) const;
  const std::optional<std::chrono::milliseconds>& delay() const { return delay_; }
  // Changes status, body, content type and transfer of `reply` as the rule says.
  void Apply(Reply& reply) const;
  // Counts one use; true when the rule has no uses left and is to be dropped.
  bool UseOnce();
  // The rule as the JSON object that asks for it, with "count" the uses left.
  Json ToJson() const;

 private:
  static bool IsText(std::string_view contentType);
  bool ReadField(const std::string& key, const Json& value, std::string* error);
  void ApplyCharset(Reply& reply) const;
  void ApplyBody(Reply& reply) const;

  std::string path_;  // empty: every path
  std::string host_;  // empty: every host
  std::optional<int> status_;
  std::optional<std::chrono::milliseconds> delay_;
  std::optional<std::string> text_;
  std::optional<std::string> charset_;
  Body body_ = Body::Unchanged;
  std::optional<int> remaining_;  // none: until reset
};

}  // namespace devserver
