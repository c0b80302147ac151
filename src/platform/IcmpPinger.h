#pragma once
// IcmpPinger: the real ping. Each Send runs on its own thread: an ICMP echo
// request on an unprivileged ICMP socket (socket(AF_INET, SOCK_DGRAM,
// IPPROTO_ICMP)), done when the matching echo reply arrives or the time-out
// passes. Where the system forbids such sockets (EACCES or EPERM, see
// net.ipv4.ping_group_range), the probe is a TCP connect to the address on
// `probePort` instead: an accepted or a refused connection both prove that the
// host answered; said once in the log.
//
// Owned by the app's composition root. Send on the main thread. The pinging
// threads touch only their Ping and a shared flag; the destructor stops and
// joins those still running (each within about 100 ms).
// Failure: a malformed address, no route or no reply gives time -1.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Pinger.h"

namespace platform {

class IcmpPinger final : public Pinger {
 public:
  explicit IcmpPinger(uint16_t probePort = 443);
  IcmpPinger(const IcmpPinger&) = delete;
  IcmpPinger& operator=(const IcmpPinger&) = delete;
  ~IcmpPinger() override;

  std::shared_ptr<const Ping> Send(const std::string& address,
                                   std::chrono::milliseconds timeout) override;

  // Pings still running (for tests).
  size_t RunningCount();

 private:
  struct Shared;
  struct Running {
    std::shared_ptr<Ping> ping;
    std::jthread thread;
  };
  void ReapFinished();

  std::shared_ptr<Shared> shared_;
  std::vector<Running> running_;  // main thread only
};

}  // namespace platform
