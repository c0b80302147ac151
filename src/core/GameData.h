#pragma once
// GameData: the account and app state, one object held by DatabaseController
// and stored under "game_data". Fields in stored order.

#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "core/RecordFields.h"

namespace core {

// Privacy-consent state.
enum class KVKKState : int32_t { None = 0, Accepted = 1, ServerError = 2 };
template <>
struct EnumName<KVKKState> {
  static constexpr std::string_view value = "KVKKState";
};

struct GameData {
  // The student passed the sign-in screen once (signed in or went on as a guest).
  bool isLoginedOnce = false;
  // The last cloud backup, or the last backup-reminder check, whichever came later.
  DateTime lastBackupDate = DateTime::MinValue();
  std::string email;       // of the signed-in account; empty when signed out
  std::string firebaseId;  // the authentication service's user id; empty when none
  int32_t lastExamId = 0;  // the exam last chosen in the exam countdown
  KVKKState kvkkState = KVKKState::None;

  // Signs out locally: clears the e-mail and isLoginedOnce. Does not save.
  void LogOut();

  static constexpr std::string_view kClassName = "GameData";
  static constexpr auto Fields() {
    return std::tuple{Field("isLoginedOnce", &GameData::isLoginedOnce),
                      Field("lastBackupDate", &GameData::lastBackupDate),
                      Field("email", &GameData::email),
                      Field("firebaseId", &GameData::firebaseId),
                      Field("lastExamId", &GameData::lastExamId),
                      Field("kvkkState", &GameData::kvkkState)};
  }
};

}  // namespace core
