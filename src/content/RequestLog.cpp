/*
 * Passes each error text on to core::Logger unchanged.
 */
#include "content/RequestLog.h"

#include "core/Logger.h"

namespace content {

void RequestLog::VerboseError(std::string_view text) {
  core::Logger::VerboseError(text);
}

}  // namespace content
