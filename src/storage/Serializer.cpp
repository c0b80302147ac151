/*
 * Hands Base64 work on to the Base64 class, which alone decides what input is malformed.
 */
#include "storage/Serializer.h"

#include "storage/Base64.h"

namespace storage {

std::string Serializer::Base64EncodeSync(std::span<const uint8_t> bytes) {
  return Base64::Encode(bytes);
}

Serializer::Bytes Serializer::Base64DecodeSync(std::string_view text) {
  return Base64::Decode(text);
}

}  // namespace storage
