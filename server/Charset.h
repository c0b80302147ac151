// Charset: re-encodes a UTF-8 body into another character set (ICU converters), so that a
// reply can name a charset such as iso-8859-9 and really be in it. Characters the target
// cannot hold become its substitution byte. Stateless; any thread may call it.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class Charset {
 public:
  // Whether ICU knows the name or alias ("iso-8859-9", "latin5", "windows-1254", "utf-8").
  static bool IsKnown(const std::string& name);
  // The text in `name`; none when the name is unknown.
  static std::optional<std::string> FromUtf8(std::string_view text, const std::string& name);
};

}  // namespace devserver
