#pragma once
// StandInPinger: a ping for tests. Each Send is answered from a script of
// outcomes (true: a reply, false: a failure), one per ping, then by
// `otherwise`; an outcome of none leaves the ping unanswered, so the asker's
// own time-out decides, or the test finishes it later through `pings`.
// Keeps every address and time-out asked. Main thread only.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Pinger.h"

namespace platform {

class StandInPinger final : public Pinger {
 public:
  std::shared_ptr<const Ping> Send(const std::string& address,
                                   std::chrono::milliseconds timeout) override {
    addresses.push_back(address);
    timeouts.push_back(timeout);
    std::optional<bool> outcome = otherwise;
    if (!outcomes.empty()) {
      outcome = outcomes.front();
      outcomes.pop_front();
    }
    auto ping = std::make_shared<Ping>();
    if (outcome) ping->Finish(*outcome ? replyMs : -1);
    pings.push_back(ping);
    return ping;
  }

  std::deque<std::optional<bool>> outcomes;
  std::optional<bool> otherwise = true;
  int replyMs = 12;
  std::vector<std::string> addresses;
  std::vector<std::chrono::milliseconds> timeouts;
  std::vector<std::shared_ptr<Ping>> pings;
};

}  // namespace platform
