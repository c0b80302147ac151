/*
 * Builds a PersistentCall from a JSON binding: the target path is resolved at once, while class
 * and method are stored as text without a check that they exist. A binding without "target" uses
 * ".".
 */
#include "engine/FieldTraits.h"

namespace engine {

MessageArgument ArgumentFromJson(const nlohmann::json& value) {
  if (value.is_null()) return std::monostate{};
  if (value.is_boolean()) return value.get<bool>();
  // Must come before is_number(), which is true for integers too: 3 becomes an int, 3.5 a float.
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_number()) return value.get<float>();
  if (value.is_string()) return value.get<std::string>();
  throw std::invalid_argument("a handler argument must be a bool, number or text");
}

PersistentCall PersistentCallFromJson(const nlohmann::json& value, const FieldContext& context) {
  if (!value.is_object() || !value.contains("class") || !value.contains("method")) {
    throw std::invalid_argument("a binding needs \"class\" and \"method\"");
  }
  PersistentCall call;
  call.target.Set(&context.Resolve(value.value("target", std::string("."))));
  call.className = value["class"].get<std::string>();
  call.method = value["method"].get<std::string>();
  if (value.contains("argument")) call.argument = ArgumentFromJson(value["argument"]);
  return call;
}

}  // namespace engine
