/*
 * Finds headers by name and decodes the body with the charset of the Content-Type header.
 */
#include "platform/HttpResponse.h"

#include <strings.h>

#include "platform/TextDecoder.h"

namespace platform {

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Without the size check, strncasecmp would accept a longer key that begins with the name.
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
      return value;
  }
  return {};
}

std::string HttpResponse::Charset() const {
  return TextDecoder::CharsetOf(Header("Content-Type"));
}

std::string HttpResponse::Text() const {
  return TextDecoder::ToUtf8(body, Charset());
}

}  // namespace platform
