/*
 * Signs out locally by resetting two fields; firebaseId keeps its value.
 */
#include "core/GameData.h"

namespace core {

void GameData::LogOut() {
  email.clear();
  isLoginedOnce = false;
}

}  // namespace core
