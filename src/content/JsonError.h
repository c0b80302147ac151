#pragma once
// JsonError: what the content parsers throw for a body that is not what they
// read: text that is not JSON, a value of the wrong type for its field, a date
// that is no ISO 8601 date-time, an answer letter outside A to E. The message
// names where the reader stopped ("Topics.topics[2].id: expected ...").
// The request layer catches it, logs the message and yields no result.

#include <stdexcept>
#include <string>

namespace content {

class JsonError : public std::runtime_error {
 public:
  explicit JsonError(const std::string& what);
};

}  // namespace content
