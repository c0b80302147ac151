#pragma once
// FixedDeviceIdentity: a stand-in device for tests with the identifier it is given.

#include <string>
#include <utility>

#include "platform/DeviceIdentity.h"

namespace platform {

class FixedDeviceIdentity final : public DeviceIdentity {
 public:
  explicit FixedDeviceIdentity(std::string id) : id_(std::move(id)) {}
  std::string UniqueIdentifier() const override { return id_; }

 private:
  std::string id_;
};

}  // namespace platform
