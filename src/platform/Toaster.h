#pragma once
// Toaster: shows a short system notice (a "toast") over whatever is on the
// screen, such as "Test kaydedildi.", and takes it away by itself after a
// moment. Show returns at once; the notice neither blocks taps nor needs an
// answer. Installed as a platform adapter by the composition root (the app
// draws its own notice on the desktop; a phone would use the system's).
// Main thread only.

#include <string>

namespace platform {

class Toaster {
 public:
  virtual ~Toaster() = default;
  // Shows `text` for a short while; a notice still up is replaced.
  virtual void Show(std::string text) = 0;

  // The installed toaster's Show; when none is installed the text is written
  // to the log instead (headless runs, tests without one).
  static void ShowOrLog(std::string text);
};

}  // namespace platform
