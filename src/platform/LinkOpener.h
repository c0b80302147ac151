#pragma once
// LinkOpener: hands a link (web page, store page, "mailto:" composer) to the
// platform's handler for it. Main thread only.

#include <string>

namespace platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Returns false (and logs why) when no handler could be started.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace platform
