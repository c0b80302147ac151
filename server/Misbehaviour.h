// Misbehaviour: the misbehaviour rules in force (MisbehaviourRule), set and cleared over the
// control endpoints while the server runs, so that one server process serves many tests.
// For each request the newest rule that matches it applies, alone; a rule with a count is
// dropped once it has taken that many requests.
//
// Thread safety: every member may be called from any request thread; the rules are guarded
// by mutex_.

#pragma once

#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "server/Json.h"

#include "server/MisbehaviourRule.h"

namespace devserver {

class Misbehaviour {
 public:
  // Returns the number of rules now in force.
  size_t Add(MisbehaviourRule rule);
  // The rule for this request, counted as used; none when no rule matches.
  std::optional<MisbehaviourRule> Take(std::string_view hostName, std::string_view path);
  void Reset();
  // The rules in force, oldest first, each as the JSON object that asks for it.
  Json Describe() const;

 private:
  mutable std::mutex mutex_;
  std::vector<MisbehaviourRule> rules_;  // oldest first; guarded by mutex_
};

}  // namespace devserver
