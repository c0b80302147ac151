#pragma once
// UIExtensions: small dropdown helpers used by several screens: adding an
// option of an app class (derived from engine::DropdownOption, carrying its own
// data) and reading one back by index. The dropdown owns its options. Main
// thread only.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/Dropdown.h"

namespace ui {

class UIExtensions {
 public:
  // Creates an option of class T whose text is `name`, appends it to the
  // dropdown and returns it.
  template <class T>
  static std::shared_ptr<T> AddOption(engine::Dropdown& dropdown, std::string name) {
    static_assert(std::is_base_of_v<engine::DropdownOption, T>);
    auto option = std::make_shared<T>();
    option->text = std::move(name);
    dropdown.AddOption(option);
    return option;
  }

  // The dropdown's option at `index` if there is one and it is a T, else none.
  template <class T>
  static std::shared_ptr<T> GetOption(const engine::Dropdown& dropdown, int index) {
    const auto& options = dropdown.options();
    if (index < 0 || static_cast<size_t>(index) >= options.size()) return nullptr;
    return std::dynamic_pointer_cast<T>(options[static_cast<size_t>(index)]);
  }
};

}  // namespace ui
