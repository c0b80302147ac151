/*
 * Carries out a script's actions on the live engine and answers its questions about the scene.
 * Input is handed to the UI's event system, while lookups search the active objects afresh on each
 * call, so no object is remembered between two steps. FindTarget serves both the tap point and the
 * toggle state, so the two agree on what a target means. Failures come back as an empty result or
 * false, with the reason in the caller's string.
 */
#include "app/AppScriptHost.h"

#include <filesystem>

#include "engine/Canvas.h"
#include "engine/ClassInfo.h"
#include "engine/EventHandlers.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "ui/UICanvas.h"

namespace app {
namespace {

// Whether the object takes a press, a swipe or the wheel itself: a control or
// a scroll area.
bool IsTappable(const engine::GameObject& object) {
  for (const auto& component : object.components()) {
    // The casts ask for the handler interfaces, so a new control class counts as soon as it
    // implements one of them.
    const auto* handler = component.get();
    if (dynamic_cast<const engine::IPointerClickHandler*>(handler) != nullptr ||
        dynamic_cast<const engine::IPointerDownHandler*>(handler) != nullptr ||
        dynamic_cast<const engine::IDragHandler*>(handler) != nullptr ||
        dynamic_cast<const engine::IScrollHandler*>(handler) != nullptr)
      return true;
  }
  return false;
}

// A partial path matches only from a slash on: "Kaydet" fits "Panel/Kaydet" but not
// "Panel/BtnKaydet".
bool PathMatches(const engine::GameObject& object, std::string_view target) {
  const std::string path = object.Path();
  if (path == target) return true;
  // The size test comes first because it guarantees a character before the suffix. For path
  // "A/Btn" and target "Btn" the index is 5 - 3 - 1 = 1, the slash.
  return path.size() > target.size() && path.ends_with(target) &&
         path[path.size() - target.size() - 1] == '/';
}

// A scroll area around a button also holds the button's label, so several objects can match one
// target; FindTarget decides between them.
bool HoldsLabel(engine::GameObject& object, std::string_view target) {
  for (engine::Text* label :
       object.GetComponentsInChildren<engine::Text>(engine::Search::ActiveOnly)) {
    if (label->PlainText() == target) return true;
  }
  return false;
}

}  // namespace

AppScriptHost::AppScriptHost(engine::Engine& engine, engine::SdlFrameHost& host)
    : engine_(engine), host_(host) {}

engine::GameObject* AppScriptHost::FindTarget(std::string_view target, std::string& why) {
  engine::UiSystem& ui = engine_.ui();
  // Brings the layout up to date before the screen rectangles are read.
  ui.Layout();
  // Scene order is drawing order within a canvas; the last match is on top.
  engine::GameObject* found = nullptr;
  int foundOrder = 0;
  for (const auto& root : engine_.scene().roots()) {
    root->Walk(
        [&](engine::GameObject& object) {
          // Objects without a screen rectangle are passed over, which is why FindTapPoint may
          // dereference the rectangle unchecked.
          if (!IsTappable(object) || !ui.ScreenRect(object)) return;
          if (!PathMatches(object, target) && !HoldsLabel(object, target)) return;
          const auto* canvas = object.GetComponentInParent<engine::Canvas>();
          const int order = canvas != nullptr ? canvas->sortingOrder : 0;
          // With >= a later match wins a tie: of matches with orders 0, 10, 10 and 5, in that
          // order, the third is taken. An object outside a canvas counts as order 0.
          if (found == nullptr || order >= foundOrder) {
            found = &object;
            foundOrder = order;
          }
        },
        engine::Search::ActiveOnly);
  }
  if (found == nullptr) why = "no active tappable object has that path or label";
  return found;
}

std::optional<engine::Vector2> AppScriptHost::FindTapPoint(std::string_view target,
                                                           std::string& why) {
  engine::GameObject* found = FindTarget(target, why);
  if (found == nullptr) return std::nullopt;
  const engine::Rect rect = *engine_.ui().ScreenRect(*found);
  // The centre: x 100 and width 40 give 120.
  return engine::Vector2{rect.x + rect.width / 2, rect.y + rect.height / 2};
}

std::optional<bool> AppScriptHost::ToggleState(std::string_view target, std::string& why) {
  engine::GameObject* found = FindTarget(target, why);
  if (found == nullptr) return std::nullopt;
  const auto* toggle = found->GetComponentInChildren<engine::Toggle>(engine::Search::ActiveOnly);
  if (toggle == nullptr) {
    // Replaces the "not found" reason: here the target exists, but has nothing to switch.
    why = "the target holds no active toggle";
    return std::nullopt;
  }
  return toggle->isOn();
}

void AppScriptHost::PointerDown(engine::Vector2 point) {
  engine_.ui().events().PointerDown(point);
}

void AppScriptHost::PointerMove(engine::Vector2 point) {
  engine_.ui().events().PointerMove(point);
}

void AppScriptHost::PointerUp(engine::Vector2 point) {
  engine_.ui().events().PointerUp(point);
}

void AppScriptHost::Scroll(engine::Vector2 point, float steps) {
  engine_.ui().events().Scroll(point, steps);
}

void AppScriptHost::BackKey() {
  engine_.ui().events().BackKey();
}

void AppScriptHost::TypeText(std::string_view text) {
  engine_.ui().events().TextInput(std::string(text));
}

bool AppScriptHost::Call(std::string_view className, std::string_view method,
                         const engine::MessageArgument& argument, std::string& error) {
  engine::Component* target = nullptr;
  const engine::ClassInfo::Method* handler = nullptr;
  for (const auto& root : engine_.scene().roots()) {
    root->Walk(
        [&](engine::GameObject& object) {
          for (const auto& component : object.components()) {
            const engine::ClassInfo* info = component->Class();
            // Unlike FindTarget, the first match wins. The walk is not broken off, so a filled
            // `target` turns the remaining visits into no-ops.
            if (target != nullptr || info == nullptr || !info->IsA(className)) continue;
            // A component of the right class but without the method does not end the search.
            if (const auto* found = info->FindMethod(method)) {
              target = component.get();
              handler = found;
            }
          }
        },
        engine::Search::ActiveOnly);
  }
  if (target == nullptr) {
    error = "no active object of class " + std::string(className) + " with a handler " +
            std::string(method);
    return false;
  }
  // A handler's exception becomes the call's error text, so it does not escape into the frame
  // loop.
  try {
    (*handler)(*target, argument);
  } catch (const std::exception& thrown) {
    error = thrown.what();
    return false;
  }
  return true;
}

bool AppScriptHost::Screenshot(const std::string& path, std::string& error) {
  const std::filesystem::path file(path);
  std::error_code ignored;
  // A failure here is ignored because the save below then fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  if (!host_.SaveScreenshot(path)) {
    error = "the picture could not be written";
    return false;
  }
  return true;
}

std::vector<std::string> AppScriptHost::ScreenNames() {
  std::vector<std::string> names;
  for (ui::UICanvas* screen : engine_.scene().FindObjectsOfType<ui::UICanvas>()) {
    // A screen without class information has no name to report and is left out.
    if (const engine::ClassInfo* info = screen->Class()) names.push_back(info->name);
  }
  return names;
}

// Gives the plain text, the same form in which HoldsLabel compares labels.
std::vector<std::string> AppScriptHost::ActiveTexts() {
  std::vector<std::string> texts;
  for (engine::Text* label : engine_.scene().FindObjectsOfType<engine::Text>())
    texts.push_back(label->PlainText());
  return texts;
}

// Engine time, not system time: in a headless run it follows the ManualClock and can run ahead of
// real seconds.
double AppScriptHost::Now() {
  return engine_.time().unscaledTime();
}

}  // namespace app
