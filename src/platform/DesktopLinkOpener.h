#pragma once
// DesktopLinkOpener: opens links with the desktop's default handler
// (xdg-open). The link is passed as one argument to the program, never through
// a shell, so no character of it can change what runs. The program is not
// waited for; its exit is collected in the background.

#include <string>

#include "platform/LinkOpener.h"

namespace platform {

class DesktopLinkOpener final : public LinkOpener {
 public:
  explicit DesktopLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace platform
