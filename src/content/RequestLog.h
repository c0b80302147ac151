#pragma once
// RequestLog: the error lines of the request layer. Each goes through the
// event log's verbose errors (core::Logger::VerboseError): a line beginning
// with "[VERB] " followed by the fault's text, and the analytics event
// "exception" with that text; network and server faults end here instead of
// reaching the caller. Any thread.

#include <string_view>

namespace content {

class RequestLog {
 public:
  static void VerboseError(std::string_view text);
};

}  // namespace content
