/*
 * Queues input as variants and, in Process, dispatches them in arrival order to the matching
 * Handle overload. A press hit-tests once and fixes its press, click and drag targets; the moves
 * and the release that follow work from those and from the shared press_ event, not from what is
 * under the pointer by then. Targets are held as weak pointers, so an object that has gone in the
 * meantime turns into null, which Execute ignores. Keys and text go to the selected object
 * instead.
 */
#include "engine/EventSystem.h"

#include <cmath>

#include "engine/UiSystem.h"

namespace engine {
namespace {

std::weak_ptr<GameObject> WeakOf(GameObject* object) {
  return object != nullptr ? object->weak_from_this() : std::weak_ptr<GameObject>();
}

// Calls `call` on every component of `object` that has the interface T.
template <class T, class F>
void Execute(GameObject* object, F&& call) {
  if (object == nullptr || !object->IsAlive()) return;
  const auto components = object->components();  // handlers may add or remove
  for (const auto& component : components) {
    // An earlier handler in this loop may have ended this component, which the copied list still
    // holds.
    if (!component->IsAlive()) continue;
    if (auto* handler = dynamic_cast<T*>(component.get())) call(*handler);
  }
}

float Distance(Vector2 a, Vector2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void EventSystem::PointerDown(Vector2 position) {
  queue_.push_back(Down{position});
}

void EventSystem::PointerMove(Vector2 position) {
  queue_.push_back(Move{position});
}

void EventSystem::PointerUp(Vector2 position) {
  queue_.push_back(Up{position});
}

void EventSystem::Scroll(Vector2 position, float steps) {
  queue_.push_back(Wheel{position, steps});
}

void EventSystem::BackKey() {
  queue_.push_back(Back{});
}

void EventSystem::TextInput(std::string text) {
  queue_.push_back(Typed{std::move(text)});
}

void EventSystem::KeyPress(Key key, bool shift) {
  queue_.push_back(Pressed{key, shift});
}

void EventSystem::Process() {
  // Cleared before the queue is read, so the flag lasts until the next input step.
  backKeyDown_ = false;
  // Runs until the queue is empty, so input that a handler queues is still dispatched in this
  // step.
  while (!queue_.empty()) {
    Input input = std::move(queue_.front());
    queue_.pop_front();
    std::visit([this](const auto& event) { Handle(event); }, input);
  }
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* previous = selected();
  if (previous == object) return;
  // Stored before the handlers run, so selected() already gives the new object inside OnDeselect
  // and OnSelect.
  selected_ = WeakOf(object);
  Execute<ISelectHandler>(previous, [](ISelectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Submit(GameObject& object) {
  Execute<ISubmitHandler>(&object, [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Handle(const Down& input) {
  // Ending it at its last known position adds no movement, but the old press can still get its
  // pointer-up and its click or end of drag.
  if (pressed_) Handle(Up{press_.position});  // a lost release: end that press first
  GameObject* hit = ui_.HitTest(input.position);
  press_ = PointerEvent{};
  press_.position = press_.pressPosition = input.position;
  pressed_ = true;
  dragging_ = false;
  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  press_.pressTarget = downTarget;
  pressTarget_ = WeakOf(downTarget);
  clickTarget_ = WeakOf(FindHandler<IPointerClickHandler>(hit));
  dragTarget_ = WeakOf(FindHandler<IDragHandler>(hit));
  // Selection changes before the pointer-down handlers run, so a control is already selected when
  // OnPointerDown reaches it. A press on nothing selectable passes null and clears the selection.
  SetSelected(FindHandler<ISelectHandler>(hit));
  Execute<IPointerDownHandler>(downTarget,
                               [this](IPointerDownHandler& h) { h.OnPointerDown(press_); });
}

void EventSystem::Handle(const Move& input) {
  if (!pressed_) return;
  press_.delta = input.position - press_.position;
  press_.position = input.position;
  GameObject* dragTarget = dragTarget_.lock().get();
  // Without a drag target no drag starts, however far the pointer moves, so a click stays
  // possible.
  if (dragTarget == nullptr) return;
  if (!dragging_) {
    // Measured from where the press began, not from the last move, so slow movement adds up. A
    // press at (0, 0) moved to (6, 8) is exactly 10 away and starts the drag.
    if (Distance(press_.position, press_.pressPosition) < kDragThreshold) return;
    dragging_ = true;
    // A drag is no tap: the pressed control lets go and no click follows.
    Execute<IPointerUpHandler>(pressTarget_.lock().get(),
                               [this](IPointerUpHandler& h) { h.OnPointerUp(press_); });
    // Forgetting both targets keeps the later release from sending a second pointer-up or a click.
    pressTarget_.reset();
    clickTarget_.reset();
    Execute<IDragHandler>(dragTarget, [this](IDragHandler& h) { h.OnBeginDrag(press_); });
  }
  Execute<IDragHandler>(dragTarget, [this](IDragHandler& h) { h.OnDrag(press_); });
}

void EventSystem::Handle(const Up& input) {
  if (!pressed_) return;
  // Plays the last stretch as a move, so a release far from the press counts as a drag even if no
  // move was queued: press at (0, 0), release at (30, 0) gives begin, drag and end.
  if (!(input.position == press_.position)) Handle(Move{input.position});
  pressed_ = false;
  press_.delta = {};
  press_.position = input.position;
  GameObject* pressTarget = pressTarget_.lock().get();
  Execute<IPointerUpHandler>(pressTarget, [this](IPointerUpHandler& h) { h.OnPointerUp(press_); });
  if (dragging_) {
    Execute<IDragHandler>(dragTarget_.lock().get(),
                          [this](IDragHandler& h) { h.OnEndDrag(press_); });
  } else if (GameObject* clickTarget = clickTarget_.lock().get()) {
    GameObject* hit = ui_.HitTest(input.position);
    // Compares the handlers found going up from the hit, not the hit objects, so pressing a
    // button's label and releasing on its background still clicks.
    if (FindHandler<IPointerClickHandler>(hit) == clickTarget) {
      Execute<IPointerClickHandler>(clickTarget,
                                    [this](IPointerClickHandler& h) { h.OnPointerClick(press_); });
    }
  }
  dragging_ = false;
  pressTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
}

void EventSystem::Handle(const Wheel& input) {
  // Uses an event of its own, so scrolling during a press leaves press_ untouched.
  PointerEvent event;
  event.position = event.pressPosition = input.position;
  event.scrollDelta = input.steps;
  GameObject* target = FindHandler<IScrollHandler>(ui_.HitTest(input.position));
  Execute<IScrollHandler>(target, [&event](IScrollHandler& h) { h.OnScroll(event); });
}

void EventSystem::Handle(const Typed& input) {
  Execute<IKeyboardHandler>(selected(),
                            [&input](IKeyboardHandler& h) { h.OnTextInput(input.text); });
}

void EventSystem::Handle(const Pressed& input) {
  GameObject* target = selected();
  if (target == nullptr) return;
  // Enter submits unless the selected object itself takes keys; a keyboard handler on a parent
  // does not count. An object with its own handler gets Enter through OnKey.
  if (input.key == Key::Enter && FindHandler<IKeyboardHandler>(target) != target) {
    Submit(*target);
    return;
  }
  Execute<IKeyboardHandler>(target,
                            [&input](IKeyboardHandler& h) { h.OnKey(input.key, input.shift); });
}

}  // namespace engine
