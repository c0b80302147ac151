/*
 * Keeps the finished text ready, rebuilt on each change, so that what() need not allocate.
 */
#include "RecordsError.h"

#include <utility>

namespace tools {

RecordsError::RecordsError(std::string message) : message_(std::move(message)), text_(message_) {}

void RecordsError::Within(std::string_view step) {
  place_.insert(0, step);
  text_ = place_ + ": " + message_;
}

}  // namespace tools
