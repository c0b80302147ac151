/*
 * Joins a fixed prefix, the fault and the offset into one message.
 */
#include "storage/Base64Error.h"

namespace storage {

Base64Error::Base64Error(const std::string& what, std::size_t offset)
    : std::runtime_error("base64: " + what + " at character " + std::to_string(offset)),
      offset_(offset) {}

}  // namespace storage
