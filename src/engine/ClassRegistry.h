#pragma once
// ClassRegistry: the process-wide table of component classes by name and type.
// Each library registers its classes once at start (idempotent), from the main
// thread, before templates are instantiated:
//
//   ClassRegistry::Register<UIButton>("UIButton")
//       .Base<UIElement>()
//       .Field("minimumHoldSeconds", &UIButton::minimumHoldSeconds)
//       .Method("OnButtonClick", &UIButton::OnButtonClick);
//
// Methods take no argument or one bool, int, float or text argument, or the
// MessageArgument itself (a method that acts on whichever kind it is given);
// their result (for example a Task that is left running) is dropped.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/FieldTraits.h"

namespace engine {

// Converts a message argument to a method's parameter type; throws
// std::invalid_argument when it cannot.
bool ArgumentAsBool(const MessageArgument& argument);
int ArgumentAsInt(const MessageArgument& argument);
float ArgumentAsFloat(const MessageArgument& argument);
std::string ArgumentAsString(const MessageArgument& argument);

template <class P>
std::decay_t<P> ArgumentAs(const MessageArgument& argument) {
  using D = std::decay_t<P>;
  if constexpr (std::is_same_v<D, bool>) {
    return ArgumentAsBool(argument);
  } else if constexpr (std::is_integral_v<D>) {
    return static_cast<D>(ArgumentAsInt(argument));
  } else if constexpr (std::is_floating_point_v<D>) {
    return static_cast<D>(ArgumentAsFloat(argument));
  } else if constexpr (std::is_same_v<D, std::string>) {
    return ArgumentAsString(argument);
  } else if constexpr (std::is_same_v<D, MessageArgument>) {
    return argument;
  } else {
    static_assert(sizeof(D) == 0, "bindable methods take bool, integers, numbers or text");
  }
}

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = std::type_index(typeid(B));
    return *this;
  }

  template <class M>
  ClassBuilder& Field(const std::string& name, M T::*member) {
    info_.fields[name] = [member](Component& c, const nlohmann::json& value,
                                  const FieldContext& context) {
      FieldTraits<M>::Read(value, static_cast<T&>(c).*member, context);
    };
    return *this;
  }

  // A template field read by a function instead of into a member, for values
  // a component keeps in its own form (a list of texts that becomes objects).
  ClassBuilder& Setter(const std::string& name,
                       std::function<void(T&, const nlohmann::json&, const FieldContext&)> set) {
    info_.fields[name] = [set = std::move(set)](Component& c, const nlohmann::json& value,
                                                const FieldContext& context) {
      set(static_cast<T&>(c), value, context);
    };
    return *this;
  }

  template <class R, class... P>
  ClassBuilder& Method(const std::string& name, R (T::*method)(P...)) {
    static_assert(sizeof...(P) <= 1, "bindable methods take at most one argument");
    info_.methods[name] = [method](Component& c, const MessageArgument& argument) {
      T& self = static_cast<T&>(c);
      if constexpr (sizeof...(P) == 0) {
        (void)argument;
        (void)(self.*method)();
      } else {
        (void)(self.*method)(ArgumentAs<P...>(argument));
      }
    };
    return *this;
  }

 private:
  ClassInfo& info_;
};

class ClassRegistry {
 public:
  // Registers T under `name`, or returns the existing entry to add to it.
  template <class T>
  static ClassBuilder<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    ClassInfo& info = Add(name, std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.factory = [] { return std::shared_ptr<Component>(std::make_shared<T>()); };
    }
    return ClassBuilder<T>(info);
  }

  static const ClassInfo* Find(std::type_index type);
  static const ClassInfo* Find(std::string_view name);

 private:
  static ClassInfo& Add(const std::string& name, std::type_index type);
};

}  // namespace engine
