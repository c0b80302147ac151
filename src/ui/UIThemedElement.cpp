/*
 * Chooses the entries for the current theme and copies their parts onto the Text and Image of the
 * same object. Start and Update both go through CheckTheme, which calls SetTheme only when the
 * controller's theme differs from lastChangedTheme. SetTheme filters pointers into both lists and
 * hands each to the overload for its kind. The Add methods record in added_ which list grew, and
 * RemoveLast reads that record backwards.
 */
#include "ui/UIThemedElement.h"

#include "engine/ClassRegistry.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "ui/UIController.h"

namespace ui {
namespace {

core::Theme ThemeOf(const UIThemedElement::Entry& entry) {
  return std::visit([](const auto* item) { return item->theme; }, entry);
}

}  // namespace

std::vector<UIThemedElement::Entry> UIThemedElement::themes() const {
  std::vector<Entry> all;
  all.reserve(textThemes.size() + imageThemes.size());
  for (const UITextTheme& item : textThemes)
    all.emplace_back(&item);
  for (const UIImageTheme& item : imageThemes)
    all.emplace_back(&item);
  return all;
}

void UIThemedElement::SetTheme(core::Theme theme) {
  const std::vector<Entry> all = themes();
  std::vector<Entry> matching;
  for (const Entry& entry : all) {
    if (ThemeOf(entry) == theme) matching.push_back(entry);
  }
  // The fallback is decided for both lists together: a single text entry for the theme is enough
  // to keep the Normal image entries from being applied.
  if (matching.empty()) {
    for (const Entry& entry : all) {
      if (ThemeOf(entry) == core::Theme::Normal) matching.push_back(entry);
    }
  }
  for (const Entry& entry : matching)
    SetThemeThings(entry);
}

void UIThemedElement::SetThemeThings(const Entry& item) {
  // Dereferencing gives the entry's concrete type, which selects one of the overloads below
  // instead of this one.
  std::visit([this](const auto* entry) { SetThemeThings(*entry); }, item);
}

void UIThemedElement::SetThemeThings(const UITextTheme& item) {
  engine::Text* label = GetComponent<engine::Text>();
  if (label == nullptr) return;
  if (!item.text.empty()) label->text = item.text;
  if (!item.font.empty()) label->font = item.font;
  if (item.mainColor != engine::Color{}) label->color = item.mainColor;
}

void UIThemedElement::SetThemeThings(const UIImageTheme& item) {
  engine::Image* image = GetComponent<engine::Image>();
  if (image == nullptr) {
    engine::Log::Error("Yazıya resim teması eklenemez");
    return;
  }
  // Copied even when white, unlike a label's colour.
  image->color = item.mainColor;
  if (!item.sprite.empty()) image->sprite = item.sprite;
}

UITextTheme& UIThemedElement::AddTextTheme() {
  UITextTheme& added = textThemes.emplace_back();
  added.parent.Set(this);
  added_.push_back(List::Text);
  return added;
}

UIImageTheme& UIThemedElement::AddImageTheme() {
  UIImageTheme& added = imageThemes.emplace_back();
  added.parent.Set(this);
  added_.push_back(List::Image);
  return added;
}

void UIThemedElement::RemoveLast() {
  if (!added_.empty()) {
    const List list = added_.back();
    // The record is dropped even when its list turns out to be empty, so stale records don't pile
    // up.
    added_.pop_back();
    if (list == List::Text && !textThemes.empty()) {
      textThemes.pop_back();
      return;
    }
    if (list == List::Image && !imageThemes.empty()) {
      imageThemes.pop_back();
      return;
    }
    // The list was emptied by other means; fall through to `themes` order.
  }
  if (!imageThemes.empty()) {
    imageThemes.pop_back();
  } else if (!textThemes.empty()) {
    textThemes.pop_back();
  }
}

void UIThemedElement::Awake() {
  for (UITextTheme& item : textThemes)
    item.parent.Set(this);
  for (UIImageTheme& item : imageThemes)
    item.parent.Set(this);
}

void UIThemedElement::Start() {
  // With a Normal theme the check then finds no difference, so no entry is applied and the
  // layout's own look stays.
  lastChangedTheme = core::Theme::Normal;
  CheckTheme();
}

void UIThemedElement::Update() {
  CheckTheme();
}

void UIThemedElement::CheckTheme() {
  const core::Theme theme = CurrentTheme();
  if (theme == lastChangedTheme) return;
  // Recorded whether or not an entry matches, so a theme without entries is not searched for again
  // every frame.
  lastChangedTheme = theme;
  SetTheme(theme);
}

core::Theme UIThemedElement::CurrentTheme() {
  const UIController* controller = UIController::instance();
  return controller != nullptr ? controller->theme : core::Theme::Normal;
}

void UIThemedElement::RegisterClass() {
  engine::ClassRegistry::Register<UIThemedElement>("UIThemedElement")
      .Field("textThemes", &UIThemedElement::textThemes)
      .Field("imageThemes", &UIThemedElement::imageThemes);
}

}  // namespace ui
