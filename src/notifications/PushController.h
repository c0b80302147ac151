#pragma once
// PushController: the intake of push notifications. `clickedNotification`
// turns true as soon as a notification with data has been opened in this run
// (a start by tapping one skips the splash screen) and never turns back.
// Main thread only.

#include "core/Singleton.h"

namespace notifications {

class PushController : public core::Singleton<PushController> {
 public:
  static inline bool clickedNotification = false;

  static void RegisterClass();
};

}  // namespace notifications
