#pragma once
// Base64: the text form of stored records (RFC 4648 section 4).
//
// Encode writes the standard alphabet (A-Z a-z 0-9 + /) with "=" padding and no line breaks.
// Decode first reads "-" as "+" and "_" as "/", so the URL-safe alphabet of section 5 is
// accepted too, then decodes strictly: the length must be a multiple of 4, "=" may only pad
// the last group (one or two of them), the bits that padding leaves over must be zero, and
// any other character (white space included) is an error. The empty text is zero bytes.
//
// Pure functions, table-driven; safe on any thread.
//
// Failure: Decode throws Base64Error naming the fault and the offset of the character.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace storage
