#pragma once
// ScriptHost: what ScriptRunner needs from the app to drive it: where to press,
// input to deliver, bound handlers to call, pictures to take and what is on
// screen. The app implements it over its UI; tests use a recording stand-in.
// The app owns it and keeps it alive as long as the runner. Main thread only:
// the runner calls it from Step.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MessageArgument.h"
#include "engine/Vector2.h"

namespace engine {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // The screen point to press for `target` (an object path or a label text),
  // or none, with `why` saying what was not found.
  virtual std::optional<Vector2> FindTapPoint(std::string_view target, std::string& why) = 0;

  // Input, delivered to the UI as a touch or mouse press and release would be.
  virtual void PointerDown(Vector2 point) = 0;
  virtual void PointerMove(Vector2 point) = 0;
  virtual void PointerUp(Vector2 point) = 0;
  virtual void Scroll(Vector2 point, float steps) = 0;
  virtual void BackKey() = 0;
  virtual void TypeText(std::string_view text) = 0;

  // Runs the handler bound as `className.method`; false with `error` when
  // there is no such handler or no object to run it on.
  virtual bool Call(std::string_view className, std::string_view method,
                    const MessageArgument& argument, std::string& error) = 0;

  // Writes the frame last drawn as a PNG file; false with `error` on failure.
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;

  // Class names of the visible screens.
  virtual std::vector<std::string> ScreenNames() = 0;
  // Texts of all active labels, without markup.
  virtual std::vector<std::string> ActiveTexts() = 0;
  // Whether the toggle of `target` (found as for FindTapPoint) is on, or none,
  // with `why` saying what was not found.
  virtual std::optional<bool> ToggleState(std::string_view target, std::string& why) = 0;

  // The app's clock in seconds (unscaled), as of the current frame.
  virtual double Now() = 0;
};

}  // namespace engine
