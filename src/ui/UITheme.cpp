/*
 * Reads the key all theme entries share; false tells the caller to try its own keys.
 */
#include "ui/UITheme.h"

#include "engine/FieldTraits.h"

namespace ui {

bool UITheme::ReadKey(std::string_view key, const nlohmann::json& value, UITheme& entry,
                      const engine::FieldContext& context) {
  if (key != "theme") return false;
  engine::FieldTraits<core::Theme>::Read(value, entry.theme, context);
  return true;
}

}  // namespace ui
