#pragma once
// App: builds the running app from its options (clock, frame host, scene) and
// runs it until the window closes, SIGINT or SIGTERM arrives or the frame limit
// is reached; then runs the quit lifecycle. Main thread only; one per process.

#include "app/AppOptions.h"

namespace engine {
class Engine;
class TemplateLibrary;
}  // namespace engine

namespace app {

class App {
 public:
  explicit App(AppOptions options);
  // The process exit status: 0 after a normal quit, 1 when start-up failed or
  // a script's expectation did not hold, 2 for a malformed script.
  int Run();

 private:
  // Registers the app's classes and instantiates the scene for the theme.
  void BuildScene(engine::Engine& engine, engine::TemplateLibrary& templates);

  AppOptions options_;
};

}  // namespace app
