#pragma once
// StoredDeviceIdentity: the device identifier of a desktop install: 32 random
// lower-case hex digits made on the first run and kept in the file
// "device-id" of the app's data folder, so that every later run reports the
// same value (like a phone's per-app device id). Nothing of the machine
// itself is read or sent. Made and read once, at construction; main thread.
// Failure: a file that cannot be read or written leaves an identifier for
// this run only (and a logged warning); a file that holds anything but 32
// hex digits is replaced.

#include <filesystem>
#include <string>

#include "platform/DeviceIdentity.h"

namespace platform {

class StoredDeviceIdentity final : public DeviceIdentity {
 public:
  explicit StoredDeviceIdentity(const std::filesystem::path& dataFolder);
  std::string UniqueIdentifier() const override { return id_; }

  static constexpr const char* kFileName = "device-id";

 private:
  static std::string MakeIdentifier();
  static bool IsWellFormed(const std::string& id);

  std::string id_;
};

}  // namespace platform
