#pragma once
// MessageArgument: the optional single argument of a message sent by name or of
// a handler bound in a layout template (none, bool, integer, number or text).

#include <string>
#include <variant>

namespace engine {

using MessageArgument = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace engine
