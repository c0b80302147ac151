/*
 * Builds the body byte by byte, so that a separator inside a name or value is escaped and cannot
 * split a pair.
 */
#include "platform/FormEncoder.h"

#include <cstdint>

namespace platform {
namespace {

bool Unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string FormEncoder::Encode(const HttpRequest::Pairs& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even a pair of empty strings leaves "=" behind, so an empty result means the first pair.
    if (!out.empty()) out += '&';
    Append(out, name);
    out += '=';
    Append(out, value);
  }
  return out;
}

void FormEncoder::Append(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    if (Unreserved(c)) {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      const auto byte = static_cast<uint8_t>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
}

}  // namespace platform
