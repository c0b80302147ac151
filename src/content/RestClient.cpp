/*
 * Joins the unread body and the error into one line for RequestLog.
 */
#include "content/RestClient.h"

#include "content/RequestLog.h"

namespace content {

void RestClient::LogParseFailure(const std::string& text, const std::string& error) {
  RequestLog::VerboseError("Couldn't deserialize the defaultValue, " + text + ", " + error);
}

}  // namespace content
