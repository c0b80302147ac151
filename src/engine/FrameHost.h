#pragma once
// FrameHost: the platform side of the frame loop: it feeds input into the frame
// before the scene updates and draws the scene after it. The app's SDL2 host and
// the headless host implement it; tests run frames without one.

namespace engine {

class Engine;

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Handles pending window and input events; may ask the engine to quit or pause.
  virtual void PollEvents(Engine& engine) = 0;
  // Draws the active scene.
  virtual void Render(Engine& engine) = 0;
};

}  // namespace engine
