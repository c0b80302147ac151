/*
 * Builds the error's text, adding the byte position only when one is given, and keeps that
 * position for callers to read.
 */
#include "storage/NrbfError.h"

namespace storage {
namespace {

std::string Message(const std::string& what, std::size_t offset) {
  if (offset == NrbfError::kNoOffset) return "nrbf: " + what;
  return "nrbf: " + what + " at byte " + std::to_string(offset);
}

}  // namespace

NrbfError::NrbfError(const std::string& what, std::size_t offset)
    : std::runtime_error(Message(what, offset)), offset_(offset) {}

}  // namespace storage
