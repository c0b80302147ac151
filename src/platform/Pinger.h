#pragma once
// Pinger: the platform's network ping. Send starts an echo request and returns
// at once; the returned Ping turns done, off the calling thread, when a reply
// came or `timeout` passed. Send is called on the main thread.

#include <chrono>
#include <memory>
#include <string>

#include "platform/Ping.h"

namespace platform {

class Pinger {
 public:
  virtual ~Pinger() = default;
  // `address`: an IPv4 address in dotted form ("127.0.0.1").
  virtual std::shared_ptr<const Ping> Send(const std::string& address,
                                           std::chrono::milliseconds timeout) = 0;
};

}  // namespace platform
