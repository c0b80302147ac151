#pragma once
// UITheme: what every theme entry of a themed element has: the theme the entry
// is for (Normal marks a fallback entry) and the element that owns it.
// Entries are plain data held by value in the element's lists (layout data);
// `parent` is a weak handle that the element sets when it is created and when
// it adds an entry, empty before that. Main thread only.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "core/Theme.h"
#include "engine/ComponentRef.h"
#include "engine/FieldContext.h"

namespace ui {

class UIThemedElement;

struct UITheme {
  core::Theme theme = core::Theme::Normal;
  engine::ComponentRef<UIThemedElement> parent;

  // Reads `key` of an entry written in a layout template into `entry` when it
  // is a key of UITheme itself ("theme"); false for any other key. A value of
  // the wrong kind throws, as FieldTraits do.
  static bool ReadKey(std::string_view key, const nlohmann::json& value, UITheme& entry,
                      const engine::FieldContext& context);
};

}  // namespace ui
