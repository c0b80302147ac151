#include "content/RequestLog.h"

#include <string>

#include "engine/Log.h"

namespace content {

void RequestLog::VerboseError(std::string_view text) {
  engine::Log::Error("[VERB] " + std::string(text));
}

}  // namespace content
