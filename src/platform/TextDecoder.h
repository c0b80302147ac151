#pragma once
// TextDecoder: turns the bytes of an HTTP body into UTF-8 text by the charset
// the response names. Pure functions; any thread.
//
// An empty or unknown charset reads the bytes as UTF-8. Byte sequences that
// are not valid in the charset become U+FFFD, so the result is always valid
// UTF-8. A leading byte order mark is dropped.

#include <string>
#include <string_view>

namespace platform {

class TextDecoder {
 public:
  // The charset parameter of a Content-Type value ("text/html; charset=ISO-8859-9"),
  // lower case and without quotes; empty when there is none.
  static std::string CharsetOf(std::string_view contentType);
  static std::string ToUtf8(std::string_view bytes, std::string_view charset);

 private:
  static std::string FromUtf8(std::string_view bytes);
  // False when the system has no converter for `charset`.
  static bool Convert(std::string_view bytes, const std::string& charset, std::string& out);
};

}  // namespace platform
