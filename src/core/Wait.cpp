/*
 * Implements the waits as coroutines that test first and suspend afterwards, so a wait already
 * satisfied ends without costing a frame.
 */
#include "core/Wait.h"

#include "engine/Delay.h"
#include "engine/NextFrame.h"

namespace core {

engine::Task<bool> Wait::While(std::function<bool()> condition, std::function<bool()> eachLoop,
                               int waitDelayMs) {
  for (;;) {
    if (!condition()) co_return false;
    if (eachLoop && eachLoop()) co_return true;
    if (waitDelayMs > 0) {
      co_await engine::Delay(waitDelayMs / 1000.0);
    } else {
      co_await engine::NextFrame();  // never spin within one frame
    }
  }
}

engine::Task<> Wait::Seconds(float seconds) {
  // The cast drops the fraction: 0.0009 s gives 0.9 and so 0 ms.
  const int milliseconds = static_cast<int>(seconds * 1000.0f);
  co_await engine::Delay(milliseconds / 1000.0);
}

}  // namespace core
