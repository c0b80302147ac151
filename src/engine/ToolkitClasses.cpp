/*
 * Fills the ClassRegistry with the UI classes that templates can name. An entry ties a template
 * string to a C++ type and its field names to members, and Base links a class to the entry whose
 * fields it shares. Most fields are plain member bindings that a template value is written into;
 * Dropdown uses setter functions where the value has to pass through a method. Once this has run,
 * TemplateLoader can build the components from JSON.
 */
#include "engine/ToolkitClasses.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Carousel.h"
#include "engine/ClassRegistry.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {

// The strings are what templates spell out, so changing one breaks the templates that use it,
// while a C++ member can be renamed without touching them. Each base is registered ahead of the
// classes that name it in Base.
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
  // Neither group adds fields of its own: padding, spacing and the rest are found through the
  // base, so a field added to the LayoutGroup entry reaches both.
  ClassRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LayoutGroup>();
  ClassRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LayoutGroup>();

  // Templates write the fits by enumerator name, for example "PreferredSize" for verticalFit.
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

  // UiSystem sorts canvases by sortingOrder in ascending order, so a higher value is drawn later
  // and hit-tested earlier.
  ClassRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
  // There is nothing to set: UiSystem looks for the presence of the component and clips to the
  // object's own rectangle.
  ClassRegistry::Register<RectMask2D>("RectMask2D");

  // raycastTarget affects input, not looks: UiSystem::HitTree returns an object only if one of its
  // graphics has it set, so clearing it lets taps through to whatever lies behind.
  ClassRegistry::Register<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  // minFontSize is a floor that also holds for markup: with 10, a run that asks for size 5 is laid
  // out at 10.
  ClassRegistry::Register<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("minFontSize", &Text::minFontSize);
  // The sprite is a template field, but Image::picture is not registered here; code sets it, and
  // it is drawn in place of the sprite.
  ClassRegistry::Register<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("cornerRadius", &Image::cornerRadius);

  // Declared once here, these fields reach Button, Scrollbar, Toggle, Dropdown and InputField
  // through Base.
  ClassRegistry::Register<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
  ClassRegistry::Register<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);

  // interactable comes with the Selectable base.
  ClassRegistry::Register<Scrollbar>("Scrollbar")
      .Base<Selectable>()
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
  // ScrollRect and Carousel name no base, so interactable and the tint colors are not among the
  // fields registered for them.
  ClassRegistry::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
  ClassRegistry::Register<Carousel>("Carousel")
      .Field("content", &Carousel::content)
      .Field("wrapAround", &Carousel::wrapAround)
      .Field("onPageChanged", &Carousel::onPageChanged);

  // referenceResolution is written as an array of width and height, such as [1080, 1920].
  ClassRegistry::Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);

  // isOn is bound to the stored isOn_ and not to SetIsOn, so the write itself raises no
  // onValueChanged. Scrollbar's value and size are bound in the same way.
  ClassRegistry::Register<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("graphic", &Toggle::graphic)
      .Field("isOn", &Toggle::isOn_)
      .Field("onValueChanged", &Toggle::onValueChanged);  // "interactable": Selectable
  // Template objects keep their fields in name order, so "options" is set
  // before "value" and the chosen index is clamped to the new options.
  ClassRegistry::Register<Dropdown>("Dropdown")
      .Base<Selectable>()
      .Field("captionText", &Dropdown::captionText)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Setter("options",
              [](Dropdown& dropdown, const nlohmann::json& value, const FieldContext& context) {
                // The list is read into a local first, then handed to SetOptionTexts, so the
                // dropdown sees its options replaced in one call.
                std::vector<std::string> texts;
                FieldTraits<std::vector<std::string>>::Read(value, texts, context);
                dropdown.SetOptionTexts(texts);
              })
      .Setter("value",
              [](Dropdown& dropdown, const nlohmann::json& value, const FieldContext& context) {
                // The -1 is what gets passed on if Read leaves index unwritten. In name order
                // onValueChanged also comes before "value", so its listeners may already be in
                // place; setting without notifying keeps them from running while the template
                // loads.
                int index = -1;
                FieldTraits<int>::Read(value, index, context);
                dropdown.SetValueWithoutNotify(index);
              });
  // The starting text goes straight into text_, as isOn does for Toggle, so this write does not
  // announce a change.
  ClassRegistry::Register<InputField>("InputField")
      .Base<Selectable>()
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("lineType", &InputField::lineType)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("readOnly", &InputField::readOnly)
      .Field("text", &InputField::text_)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit);
}

}  // namespace engine
