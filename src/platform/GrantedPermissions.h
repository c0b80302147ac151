#pragma once
// GrantedPermissions: the desktop has no runtime permissions, so every one is
// granted without asking.

#include "platform/Permissions.h"

namespace platform {

class GrantedPermissions final : public Permissions {
 public:
  bool IsGranted(const std::string&) override { return true; }
  bool Request(const std::string&) override { return true; }
};

}  // namespace platform
