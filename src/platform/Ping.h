#pragma once
// Ping: one echo request to an address, with its completion flag. The side
// that pings (a thread of the Pinger) calls Finish once; whoever asked polls
// isDone and reads time once it is true.
// Thread safety: Finish on the pinging thread, the readers on any thread;
// time is published by isDone (release/acquire).

#include <atomic>

namespace platform {

class Ping {
 public:
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // The round trip in milliseconds, or -1 when no reply came (time-out, no
  // route, a malformed address). Meaningful once isDone.
  int time() const { return time_.load(std::memory_order_relaxed); }
  bool IsSuccessful() const { return isDone() && time() >= 0; }

  // REQUIRES: called once.
  void Finish(int timeMs) {
    time_.store(timeMs, std::memory_order_relaxed);
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<int> time_{-1};
  std::atomic<bool> done_{false};
};

}  // namespace platform
