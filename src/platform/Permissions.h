#pragma once
// Permissions: the platform's runtime permissions. On the phone Request blocks
// while the system asks the student; on the desktop everything is granted.
// Main thread only.

#include <string>

namespace platform {

class Permissions {
 public:
  virtual ~Permissions() = default;
  virtual bool IsGranted(const std::string& permission) = 0;
  // Asks for the permission and returns the answer.
  virtual bool Request(const std::string& permission) = 0;
};

}  // namespace platform
