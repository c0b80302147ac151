#pragma once
// AppTheme: where the build's theme is read at run time. The screen controller
// owns the value (a layout field) and publishes it here when it registers;
// AppHelper and APIConstants read it on every call, never caching it, so a
// change of the theme shows at the next call. Main thread only.

#include "core/Theme.h"

namespace core {

class AppTheme {
 public:
  // The published theme; Normal while no screen controller has published one.
  static Theme Get();
  // `source` must stay valid until Withdraw(source) is called.
  static void Publish(const Theme* source);
  // Forgets `source` if it is the one published.
  static void Withdraw(const Theme* source);
};

}  // namespace core
