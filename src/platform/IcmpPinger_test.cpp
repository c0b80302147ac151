// The real ping against loopback: by ICMP where the system allows it, else by
// the TCP probe (said once); a malformed address fails at once; pings end on
// their own threads and leave none running.

#include "platform/IcmpPinger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Polls a ping with a watchdog (the ping's own time-out ends it far earlier).
bool AwaitDone(const Ping& ping) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!ping.isDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(IcmpPinger, LoopbackAnswersWhicheverProbeTheSystemAllows) {
  engine::LogCapture log;
  IcmpPinger pinger;
  for (int i = 0; i < 3; ++i) {
    auto ping = pinger.Send("127.0.0.1", 2s);
    ASSERT_TRUE(AwaitDone(*ping));
    EXPECT_TRUE(ping->IsSuccessful()) << "ping " << i;
    EXPECT_GE(ping->time(), 0);
  }
  EXPECT_LE(log.Count(engine::LogLevel::Warning, "ping_group_range"), 1);  // said once at most
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(pinger.RunningCount(), 0u);
}

TEST(IcmpPinger, AddressThatIsNotIPv4FailsAtOnce) {
  for (const char* address : {"", "localhost", "127.0.0", "::1", "300.1.1.1"}) {
    SCOPED_TRACE(address);
    engine::LogCapture log;
    IcmpPinger pinger;
    auto ping = pinger.Send(address, 2s);
    EXPECT_TRUE(ping->isDone());
    EXPECT_EQ(ping->time(), -1);
    EXPECT_FALSE(ping->IsSuccessful());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not an IPv4 address"), 1);
  }
}

TEST(IcmpPinger, GoingAwayStopsAndJoinsThePingsInFlight) {
  auto pinger = std::make_unique<IcmpPinger>();
  std::vector<std::shared_ptr<const Ping>> pings;
  for (int i = 0; i < 4; ++i)
    pings.push_back(pinger->Send("127.0.0.1", 10s));
  pinger.reset();
  // Every thread has ended, so every ping has its outcome and nothing touches it later.
  for (const auto& ping : pings)
    EXPECT_TRUE(ping->isDone());
}

}  // namespace
}  // namespace platform
