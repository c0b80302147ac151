#include "engine/ToolkitClasses.h"

#include "engine/CanvasScaler.h"
#include "engine/ClassRegistry.h"
#include "engine/ContentSizeFitter.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {

void RegisterToolkitClasses() {
  // Registering again finds the existing entries and sets the same fields.
  ClassRegistry::Register<LayoutGroup>("LayoutGroup")
      .Field("paddingLeft", &LayoutGroup::paddingLeft)
      .Field("paddingRight", &LayoutGroup::paddingRight)
      .Field("paddingTop", &LayoutGroup::paddingTop)
      .Field("paddingBottom", &LayoutGroup::paddingBottom)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("childControlWidth", &LayoutGroup::childControlWidth)
      .Field("childControlHeight", &LayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
      .Field("reverseArrangement", &LayoutGroup::reverseArrangement);
  ClassRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LayoutGroup>();
  ClassRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LayoutGroup>();

  ClassRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);

  ClassRegistry::Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("layoutPriority", &LayoutElement::layoutPriority);

  ClassRegistry::Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
