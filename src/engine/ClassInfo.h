#pragma once
// ClassInfo: what the engine knows of one component class by name: its base
// class, how to create it (for templates), its bindable methods (for messages
// and layout handlers) and its fields (for templates). Filled through
// ClassRegistry::Register; constant afterwards. Main thread only.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/MessageArgument.h"

namespace engine {

class Component;
struct FieldContext;

struct ClassInfo {
  using Method = std::function<void(Component&, const MessageArgument&)>;
  using FieldSetter = std::function<void(Component&, const nlohmann::json&, const FieldContext&)>;

  std::string name;
  std::type_index type;
  std::optional<std::type_index> base;
  // Empty for abstract classes and those without a default constructor.
  std::function<std::shared_ptr<Component>()> factory;
  std::unordered_map<std::string, Method> methods;
  std::unordered_map<std::string, FieldSetter> fields;

  // The registered base class, or none.
  const ClassInfo* Base() const;
  // Whether this class is `className` or derives from it.
  bool IsA(std::string_view className) const;
  // The method or field of this class or of its nearest base that has it.
  const Method* FindMethod(std::string_view method) const;
  const FieldSetter* FindField(std::string_view field) const;
};

}  // namespace engine
