#pragma once
// FormEncoder: the body of an HTML form post (application/x-www-form-urlencoded):
// name=value pairs joined by "&", each part percent-encoded as UTF-8 bytes,
// a space as "+". Pure function; any thread.

#include <string>
#include <string_view>

#include "platform/HttpRequest.h"

namespace platform {

class FormEncoder {
 public:
  static std::string Encode(const HttpRequest::Pairs& fields);

 private:
  static void Append(std::string& out, std::string_view text);
};

}  // namespace platform
