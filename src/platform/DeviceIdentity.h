#pragma once
// DeviceIdentity: the platform's unique identifier of the device, the same on
// every run of the app on it. Tagged onto every analytics event ("uid") and
// the base of the account's phone fingerprint. Main thread only.

#include <string>

namespace platform {

class DeviceIdentity {
 public:
  virtual ~DeviceIdentity() = default;
  virtual std::string UniqueIdentifier() const = 0;
};

}  // namespace platform
