// Delay: how a reply is held back when a misbehaviour rule asks for a delay. ContentServer
// uses an InterruptibleDelay; tests of the server's own behaviour give one that records the
// waits instead of spending real time. Called from request threads, so implementations are
// thread-safe.

#pragma once

#include <chrono>

namespace devserver {

class Delay {
 public:
  virtual ~Delay() = default;
  // Returns after `duration`, or earlier when the server stops.
  virtual void Wait(std::chrono::milliseconds duration) = 0;
};

}  // namespace devserver
