#pragma once
// TrimText: `text` without the characters of `characters` at its start and
// end (by default spaces, tabs and line ends). A view into `text`; any thread.

#include <string_view>

namespace engine {

inline std::string_view TrimText(std::string_view text, std::string_view characters = " \t\r\n") {
  const size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(characters);
  return text.substr(first, last - first + 1);
}

}  // namespace engine
