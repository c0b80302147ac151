/*
 * Reuses the identifier in the data folder's file when it is well formed, and otherwise makes one
 * and writes it back.
 */
#include "platform/StoredDeviceIdentity.h"

#include <fstream>
#include <random>

#include "engine/Log.h"

namespace platform {

StoredDeviceIdentity::StoredDeviceIdentity(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / kFileName;
  std::ifstream in(file);
  // getline drops the newline written below; a trailing carriage return would make 33 characters
  // and fail the check.
  if (in && std::getline(in, id_) && IsWellFormed(id_)) return;
  id_ = MakeIdentifier();
  std::ofstream out(file, std::ios::trunc);
  out << id_ << '\n';
  // Flushing brings out buffered write errors, and a file that failed to open also lands here.
  if (!out.flush()) {
    engine::Log::Warning("device id: cannot write " + file.string() +
                         "; the id lasts for this run only");
  }
}

std::string StoredDeviceIdentity::MakeIdentifier() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device entropy;
  std::string id;
  for (int i = 0; i < 32; ++i)
    id += kHex[entropy() % 16];
  return id;
}

bool StoredDeviceIdentity::IsWellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace platform
