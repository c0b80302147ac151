/*
 * Searches the rules from the back of the vector, where Add appends; matching, counting and
 * erasing share one lock, so two requests cannot both take a rule's last use.
 */
#include "server/Misbehaviour.h"

namespace devserver {

size_t Misbehaviour::Add(MisbehaviourRule rule) {
  std::lock_guard lock(mutex_);
  rules_.push_back(std::move(rule));
  return rules_.size();
}

std::optional<MisbehaviourRule> Misbehaviour::Take(std::string_view hostName,
                                                   std::string_view path) {
  std::lock_guard lock(mutex_);
  for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
    if (!rule->Matches(hostName, path)) continue;
    MisbehaviourRule taken = *rule;
    // The copy above comes first, since erase destroys the element; std::next(rule).base() is the
    // forward iterator to that same element.
    if (rule->UseOnce()) rules_.erase(std::next(rule).base());
    return taken;
  }
  return std::nullopt;
}

void Misbehaviour::Reset() {
  std::lock_guard lock(mutex_);
  rules_.clear();
}

Json Misbehaviour::Describe() const {
  std::lock_guard lock(mutex_);
  Json rules = Json::array();
  for (const auto& rule : rules_)
    rules.push_back(rule.ToJson());
  return rules;
}

}  // namespace devserver
