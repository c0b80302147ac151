#pragma once
// Database: the controller of the settings store itself: it answers whether a
// key holds a value and flushes the store when the app quits.
// One per scene; main thread only.

#include <string_view>

#include "core/Singleton.h"

namespace storage {

class Database : public core::Singleton<Database> {
 public:
  bool HasKey(std::string_view key) const;
  void OnApplicationQuit() override;

  static void RegisterClass();
};

}  // namespace storage
