/*
 * Looks up template paths and throws when nothing is found, so callers need no null check:
 * "/Panel/Title" searches templateRoot for "Panel/Title", "Title" searches object.
 */
#include "engine/FieldContext.h"

#include <stdexcept>
#include <string>

namespace engine {

GameObject& FieldContext::Resolve(std::string_view path) const {
  GameObject* found =
      !path.empty() && path.front() == '/' ? templateRoot.Find(path.substr(1)) : object.Find(path);
  if (found == nullptr) {
    throw std::invalid_argument("no object at \"" + std::string(path) + "\" from \"" +
                                object.Path() + "\"");
  }
  return *found;
}

}  // namespace engine
