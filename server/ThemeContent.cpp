/*
 * Finds a body by name; the pointer returned points into bodies itself.
 */
#include "server/ThemeContent.h"

namespace devserver {

const Json* ThemeContent::Body(std::string_view file) const {
  auto found = bodies.find(file);
  return found == bodies.end() ? nullptr : &found->second;
}

}  // namespace devserver
