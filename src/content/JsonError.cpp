/*
 * Passes the message to std::runtime_error, which stores it for what().
 */
#include "content/JsonError.h"

namespace content {

JsonError::JsonError(const std::string& what) : std::runtime_error(what) {}

}  // namespace content
