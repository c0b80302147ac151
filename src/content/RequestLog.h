#pragma once
// RequestLog: the error lines of the request layer. Each line begins with
// "[VERB] " followed by the fault's text, as the event log's verbose errors
// do; network and server faults end here instead of reaching the caller.
// Any thread.

#include <string_view>

namespace content {

class RequestLog {
 public:
  static void VerboseError(std::string_view text);
};

}  // namespace content
