#pragma once
// FieldContext: what a field setter needs while a layout template is applied:
// the object that carries the component, to resolve relative paths from it.

#include <string_view>

#include "engine/GameObject.h"

namespace engine {

struct FieldContext {
  GameObject& object;
  // The root of the template being instantiated; a path starting with "/"
  // is resolved from here.
  GameObject& templateRoot;

  // The object at `path` (relative to `object`, or from the template root when
  // it starts with "/"). Throws std::invalid_argument when nothing is there.
  GameObject& Resolve(std::string_view path) const;
};

}  // namespace engine
