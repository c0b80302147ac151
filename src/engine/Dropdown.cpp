/*
 * Keeps a chosen index over a set of options, mirrors it in a caption, and builds a pop-up list to
 * choose from. The list is made afresh by each successful Show and destroyed by Hide, with its
 * look and row indices fixed at opening. Replacing or clearing the options therefore hides it
 * first. The chosen index is -1 without options, and changes to it are clamped to the options that
 * exist.
 */
#include "engine/Dropdown.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"

namespace engine {
namespace {

constexpr Color kCard{0xFF, 0xFF, 0xFF, 0xFF};
constexpr Color kChosenRow{0xF4, 0xF6, 0xF9, 0xFF};
constexpr Color kText{0x1F, 0x29, 0x33, 0xFF};
constexpr Color kDivider{0xE1, 0xE5, 0xEB, 0xFF};
constexpr Color kShadow{0x00, 0x00, 0x00, 0x24};
constexpr float kCorner = 24;
constexpr float kTextInset = 40;
constexpr float kMarkSize = 24;

// Fills the parent's rectangle, inset by the given reference pixels.
void Stretch(RectTransform& rect, float left = 0, float right = 0) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.offsetMin = {left, 0};
  rect.offsetMax = {-right, 0};
}

// A band across the parent's width, `top` reference pixels below its top edge.
void Band(RectTransform& rect, float top, float height) {
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  // Offsets grow upward from the parent's top edge, so distances down are negated: top 12 and
  // height 120 give -132 and -12.
  rect.offsetMin = {0, -(top + height)};
  rect.offsetMax = {0, -top};
}

Image& AddFlat(GameObject& object, Color color, float cornerRadius, bool takesHits) {
  Image& image = object.AddComponent<Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  image.raycastTarget = takesHits;
  return image;
}

GameObject& TopLevelOf(GameObject& object) {
  GameObject* top = &object;
  while (top->parent() != nullptr)
    top = top->parent();
  return *top;
}

}  // namespace

void Dropdown::AddOption(std::shared_ptr<DropdownOption> option) {
  if (!option) return;
  options_.push_back(std::move(option));
  // Only the move from no choice to a first choice touches the caption; later options leave the
  // index alone.
  if (value_ < 0) {
    value_ = 0;
    RefreshShownValue();
  }
}

void Dropdown::SetOptionTexts(const std::vector<std::string>& texts) {
  const int kept = value_;
  Hide();
  options_.clear();
  for (const std::string& text : texts) {
    auto option = std::make_shared<DropdownOption>();
    option->text = text;
    options_.push_back(std::move(option));
  }
  // Clamping can move the choice without an event: index 4 with two new texts becomes 1. A former
  // -1 becomes 0.
  value_ = options_.empty() ? -1 : std::clamp(kept, 0, static_cast<int>(options_.size()) - 1);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  Hide();
  options_.clear();
  value_ = -1;
  RefreshShownValue();
}

int Dropdown::Clamped(int index) const {
  if (options_.empty()) return -1;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetValue(int index) {
  const int previous = value_;
  SetValueWithoutNotify(index);
  // Compares after clamping, so with three options and 2 chosen, asking for 9 raises nothing.
  if (value_ != previous) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamped(index);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (caption == nullptr) return;
  caption->text = value_ >= 0 ? options_[static_cast<size_t>(value_)]->text : std::string();
}

bool Dropdown::IsExpanded() const {
  return list() != nullptr;
}

GameObject* Dropdown::list() const {
  // A destroyed list can still be locked until its objects are released, so it must also be alive
  // to count as open.
  auto open = list_.lock();
  return open && open->IsAlive() ? open.get() : nullptr;
}

void Dropdown::Show() {
  if (IsExpanded() || options_.empty() || !gameObject().ActiveInHierarchy()) return;
  GameObject& parent = ListParent();
  GameObject& root = parent.CreateChild("Dropdown List");
  Stretch(root.rect);
  list_ = root.weak_from_this();
  // The click handlers capture this handle instead of a raw pointer, so a click arriving after the
  // dropdown is gone does nothing.
  const ComponentRef<Dropdown> self(this);

  GameObject& blocker = root.CreateChild("Blocker");
  Stretch(blocker.rect);
  // Alpha 0 keeps the blocker invisible while it still takes hits.
  AddFlat(blocker, Color{0, 0, 0, 0}, 0, true);
  blocker.AddComponent<Button>().onClick.AddListener([self] {
    if (Dropdown* dropdown = self.get()) dropdown->Hide();
  });

  // The card is the viewport of a scroll area; its rows scroll when they do
  // not all fit on the screen.
  const float height = kCardPadding * 2 + kRowHeight * static_cast<float>(options_.size());
  GameObject& shadow = root.CreateChild("Shadow");
  AddFlat(shadow, kShadow, kCorner + 4, false);
  GameObject& card = root.CreateChild("Card");
  AddFlat(card, kCard, kCorner, true);
  card.AddComponent<RectMask2D>();
  PlaceCard(card, parent, height);
  // The card must be placed before its rect is copied. The shadow then reaches 2 pixels past each
  // side and 8 below, with its top edge 2 lower.
  shadow.rect = card.rect;
  shadow.rect.offsetMin = shadow.rect.offsetMin + Vector2{-2, -8};
  shadow.rect.offsetMax = shadow.rect.offsetMax + Vector2{2, -2};
  GameObject& content = card.CreateChild("Content");
  // The content keeps the full height even when PlaceCard cuts the card shorter; that difference
  // is what can be scrolled. Three options need 2 * 12 + 3 * 120 = 384.
  Band(content.rect, 0, height);
  for (size_t i = 0; i < options_.size(); ++i)
    AddRow(content, static_cast<int>(i));
  ScrollRect& scroll = card.AddComponent<ScrollRect>();
  scroll.content.Set(&content);
  scroll.movementType = MovementType::Clamped;
}

// The list goes under the top-level canvas drawn last (highest sortingOrder,
// the later one of equals), so that it covers every other canvas.
GameObject& Dropdown::ListParent() const {
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (const auto& top : gameObject().scene().roots()) {
    if (!top->IsAlive() || !top->ActiveInHierarchy()) continue;
    const Canvas* canvas = top->GetComponent<Canvas>();
    if (canvas == nullptr) continue;
    // The null test accepts the first canvas whatever its order, so the initial 0 never beats a
    // negative order such as -2.
    if (best == nullptr || canvas->sortingOrder >= bestOrder) {
      best = top.get();
      bestOrder = canvas->sortingOrder;
    }
  }
  // Without an active root canvas the list goes under the dropdown's own topmost ancestor.
  return best != nullptr ? *best : TopLevelOf(gameObject());
}

// Below the dropdown, as wide as it; above it when the card fits there and not
// below; when it fits neither way, on the roomier side, cut to the room there
// (its rows then scroll). Before the first layout the card goes to the top of
// the canvas.
void Dropdown::PlaceCard(GameObject& card, const GameObject& listParent, float height) const {
  UiSystem& ui = Engine::Current().ui();
  const auto area = ui.ScreenRect(listParent);
  const auto own = ui.ScreenRect(gameObject());
  const float scale = ui.ScaleOf(listParent);
  // These zeros are the result when no layout exists yet: top 0, and a width of 0 that selects the
  // full-width anchors below.
  float left = 0, top = 0, width = 0, canvasHeight = 0;
  if (area && own && scale > 0) {
    // Screen pixels are divided by the scale to get reference pixels relative to the list's
    // parent.
    left = (own->x - area->x) / scale;
    width = own->width / scale;
    top = (own->Bottom() - area->y) / scale;
    canvasHeight = area->height / scale;
    const float above = (own->y - area->y) / scale;
    const float below = canvasHeight - top;
    // On a 1920 high canvas, a dropdown ending at 1820 leaves 100 below and, being 120 high, 1700
    // above. A card of 384 then opens above, with its top at 1700 - 384 = 1316.
    if (height > below && (above >= height || above > below)) {
      height = std::min(height, above);
      top = above - height;
    } else {
      // The max keeps the height from going negative when the dropdown ends below the canvas.
      height = std::min(height, std::max(below, 0.0f));
    }
  }
  card.rect.anchorMin = {0, 1};
  card.rect.anchorMax = width > 0 ? Vector2{0, 1} : Vector2{1, 1};
  card.rect.pivot = {0, 1};
  card.rect.offsetMin = {left, -(top + height)};
  card.rect.offsetMax = {left + width, -top};
}

void Dropdown::AddRow(GameObject& content, int index) {
  const bool chosen = index == value_;
  const DropdownOption& option = *options_[static_cast<size_t>(index)];
  GameObject& row = content.CreateChild("Item " + std::to_string(index) + ": " + option.text);
  // Row 2 starts at 12 + 2 * 120 = 252; with three rows it ends at 372, leaving the bottom padding
  // of 12.
  Band(row.rect, kCardPadding + kRowHeight * static_cast<float>(index), kRowHeight);
  AddFlat(row, chosen ? kChosenRow : kCard, 0, true);
  const ComponentRef<Dropdown> self(this);
  row.AddComponent<Button>().onClick.AddListener([self, index] {
    Dropdown* dropdown = self.get();
    if (dropdown == nullptr) return;
    // Listeners of onValueChanged run here, before the list is closed.
    dropdown->SetValue(index);
    dropdown->Hide();
  });

  GameObject& label = row.CreateChild("Label");
  // The right inset of 2 * 40 + 24 = 104 holds the mark and a gap on both sides of it, so the text
  // never runs under it.
  Stretch(label.rect, kTextInset, kTextInset * 2 + kMarkSize);
  Text& text = label.AddComponent<Text>();
  text.text = option.text;
  text.fontSize = kTextSize;
  text.color = kText;
  text.alignment = TextAnchor::MiddleLeft;
  text.wrap = false;
  text.fontStyle = chosen ? FontStyle::Bold : FontStyle::Normal;

  if (chosen) {
    GameObject& mark = row.CreateChild("Checkmark");
    mark.rect.anchorMin = mark.rect.anchorMax = {1, 0.5f};
    mark.rect.pivot = {1, 0.5f};
    mark.rect.offsetMin = {-kTextInset - kMarkSize, -kMarkSize / 2};
    mark.rect.offsetMax = {-kTextInset, kMarkSize / 2};
    // A corner radius of half the size turns the square into a disc.
    AddFlat(mark, kText, kMarkSize / 2, false);
  }
  if (static_cast<size_t>(index) + 1 < options_.size()) {
    GameObject& divider = row.CreateChild("Divider");
    divider.rect.anchorMin = {0, 0};
    divider.rect.anchorMax = {1, 0};
    divider.rect.pivot = {0.5f, 0};
    divider.rect.offsetMin = {kTextInset, 0};
    divider.rect.offsetMax = {-kTextInset, 2};
    AddFlat(divider, kDivider, 0, false);
  }
}

void Dropdown::Hide() {
  if (GameObject* open = list()) open->Destroy();
  // Dropping the handle makes IsExpanded false at once.
  list_.reset();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  // The open list's blocker covers the dropdown, so closing from here matters for OnSubmit, which
  // needs no pointer position.
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnSubmit() {
  OnPointerClick(PointerEvent{});
}

void Dropdown::Awake() {
  // Template fields are set by now, so the index can be checked against the final options; an
  // unset -1 becomes 0 if there are any.
  value_ = Clamped(value_);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The list usually hangs under another canvas, so disabling this object would not take it along.
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
