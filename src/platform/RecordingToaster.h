#pragma once
// RecordingToaster: a stand-in toaster for tests and headless runs that keeps
// the text of every notice it was asked to show, in order. Main thread only.

#include <string>
#include <vector>

#include "platform/Toaster.h"

namespace platform {

class RecordingToaster final : public Toaster {
 public:
  void Show(std::string text) override { shown.push_back(std::move(text)); }
  std::vector<std::string> shown;
};

}  // namespace platform
