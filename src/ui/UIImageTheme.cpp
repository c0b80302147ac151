/*
 * Reads an image theme from a layout object key by key: each key is offered to the shared theme
 * reader first, then matched against the image's own two, and an unknown one throws.
 */
#include "ui/UIImageTheme.h"

#include <stdexcept>

namespace engine {

void FieldTraits<ui::UIImageTheme>::Read(const nlohmann::json& value, ui::UIImageTheme& field,
                                         const FieldContext& context) {
  if (!value.is_object()) throw std::invalid_argument("expected an image theme object");
  // A key that is absent leaves the field's present value as it was.
  for (const auto& [key, item] : value.items()) {
    if (ui::UITheme::ReadKey(key, item, field, context)) continue;
    if (key == "mainColor") {
      FieldTraits<Color>::Read(item, field.mainColor, context);
    } else if (key == "sprite") {
      FieldTraits<std::string>::Read(item, field.sprite, context);
    } else {
      throw std::invalid_argument("an image theme has no key \"" + key + "\"");
    }
  }
}

}  // namespace engine
