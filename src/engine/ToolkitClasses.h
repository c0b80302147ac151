#pragma once
// RegisterToolkitClasses: registers the UI toolkit's layout components with the
// ClassRegistry, with their template fields, so that layout templates can use
// them: VerticalLayoutGroup, HorizontalLayoutGroup (base LayoutGroup),
// ContentSizeFitter, LayoutElement and CanvasScaler. Idempotent; call from the
// main thread before instantiating templates.

namespace engine {

void RegisterToolkitClasses();

}  // namespace engine
