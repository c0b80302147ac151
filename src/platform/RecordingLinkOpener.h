#pragma once
// RecordingLinkOpener: a stand-in link opener for tests and headless runs that
// keeps every link it was asked to open.

#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace platform {

class RecordingLinkOpener final : public LinkOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace platform
