#pragma once
// MainThread: remembers which thread runs the frame loop and fails loudly when
// main-thread-only code is reached from another thread.

#include <thread>

namespace engine {

class MainThread {
 public:
  // Makes the calling thread the main thread (the Engine does this).
  static void Adopt();
  static bool IsCurrent();
  // Logs `what` and aborts when called off the main thread.
  static void Check(const char* what);
};

}  // namespace engine
