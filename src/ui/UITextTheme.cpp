/*
 * Fills a text theme entry from a JSON object, trying the shared UITheme key first; keys left out
 * keep the field's current values.
 */
#include "ui/UITextTheme.h"

#include <stdexcept>

namespace engine {

void FieldTraits<ui::UITextTheme>::Read(const nlohmann::json& value, ui::UITextTheme& field,
                                        const FieldContext& context) {
  // items() also walks arrays and null, so an empty one would otherwise pass as an empty entry.
  if (!value.is_object()) throw std::invalid_argument("expected a text theme object");
  for (const auto& [key, item] : value.items()) {
    if (ui::UITheme::ReadKey(key, item, field, context)) continue;
    if (key == "text") {
      FieldTraits<std::string>::Read(item, field.text, context);
    } else if (key == "mainColor") {
      FieldTraits<Color>::Read(item, field.mainColor, context);
    } else if (key == "font") {
      FieldTraits<std::string>::Read(item, field.font, context);
    } else {
      throw std::invalid_argument("a text theme has no key \"" + key + "\"");
    }
  }
}

}  // namespace engine
