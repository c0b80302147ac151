#pragma once
// EventSystem: turns pointer, wheel, key and text input into handler calls on
// scene objects (see EventHandlers.h). Input from the window or from a script
// is queued and dispatched in the frame's input step, before Update, against
// the layout that was drawn last, so a tap lands on what the user saw.
//
// Rules: the pointer hits the topmost active object whose Graphic takes hits
// (later canvases and later siblings are on top; a mask clips its children).
// A press goes to the first pointer-down handler up from the hit; the release
// goes to the handler that took the press; a click follows when the release is
// over the object that would take a click at the press, and no drag began.
// The back key is a per-frame flag: BackKeyDown() is true for the one frame
// whose input step saw it.
//
// Owned by the UiSystem. Main thread only.

#include <deque>
#include <memory>
#include <string>
#include <variant>

#include "engine/EventHandlers.h"
#include "engine/GameObject.h"

namespace engine {

class UiSystem;

class EventSystem {
 public:
  // Movement in screen pixels before a press becomes a drag.
  static constexpr float kDragThreshold = 10;

  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  // Input, queued for the next input step.
  void PointerDown(Vector2 position);
  void PointerMove(Vector2 position);
  void PointerUp(Vector2 position);
  void Scroll(Vector2 position, float steps);
  void BackKey();
  void TextInput(std::string text);
  void KeyPress(Key key, bool shift = false);

  // The input step: dispatches what was queued. Called by the engine.
  void Process();

  bool BackKeyDown() const { return backKeyDown_; }
  bool IsPointerPressed() const { return pressed_; }

  // The object keys and text go to, or none.
  GameObject* selected() const { return selected_.lock().get(); }
  void SetSelected(GameObject* object);

  // Calls Submit on the object's submit handlers, as the Enter key would.
  static void Submit(GameObject& object);

  // The first object from `start` up whose components include a T, or none.
  template <class T>
  static GameObject* FindHandler(GameObject* start);

 private:
  struct Down {
    Vector2 position;
  };
  struct Move {
    Vector2 position;
  };
  struct Up {
    Vector2 position;
  };
  struct Wheel {
    Vector2 position;
    float steps;
  };
  struct Back {};
  struct Typed {
    std::string text;
  };
  struct Pressed {
    Key key;
    bool shift;
  };
  using Input = std::variant<Down, Move, Up, Wheel, Back, Typed, Pressed>;

  void Handle(const Down& input);
  void Handle(const Move& input);
  void Handle(const Up& input);
  void Handle(const Wheel& input);
  void Handle(const Back&) { backKeyDown_ = true; }
  void Handle(const Typed& input);
  void Handle(const Pressed& input);

  UiSystem& ui_;
  std::deque<Input> queue_;
  bool backKeyDown_ = false;

  // The current press.
  bool pressed_ = false;
  bool dragging_ = false;
  PointerEvent press_;
  std::weak_ptr<GameObject> pressTarget_;  // took the pointer-down
  std::weak_ptr<GameObject> clickTarget_;  // would take the click
  std::weak_ptr<GameObject> dragTarget_;
  std::weak_ptr<GameObject> selected_;
};

template <class T>
GameObject* EventSystem::FindHandler(GameObject* start) {
  for (GameObject* object = start; object != nullptr; object = object->parent()) {
    if (!object->ActiveInHierarchy() || !object->IsAlive()) continue;
    for (const auto& component : object->components()) {
      if (component->IsAlive() && dynamic_cast<T*>(component.get()) != nullptr) return object;
    }
  }
  return nullptr;
}

}  // namespace engine
