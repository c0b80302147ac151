/*
 * Collects posted events in memory and returns them as JSON lines. Add parses the body before it
 * takes the mutex that guards the shared list, so a slow parse holds up no other request.
 */
#include "server/EventCollector.h"

namespace devserver {

std::optional<size_t> EventCollector::Add(std::string_view body, std::string* error) {
  std::optional<std::vector<Json>> events = Parse(body);
  // An empty body and an empty array both parse to no events and are refused here.
  if (!events || events->empty()) {
    *error = "expected an event object, an array of them or JSON lines of them";
    return std::nullopt;
  }
  std::lock_guard lock(mutex_);
  // The whole batch is measured before the insert, so a post is stored entirely or not at all.
  if (events_.size() + events->size() > kCapacity) {
    *error = "the collector is full; POST /__control/reset empties it";
    return std::nullopt;
  }
  events_.insert(events_.end(), events->begin(), events->end());
  return events->size();
}

std::string EventCollector::Lines() const {
  std::lock_guard lock(mutex_);
  std::string lines;
  for (const auto& event : events_)
    lines += event.dump() + "\n";
  return lines;
}

void EventCollector::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

std::optional<std::vector<Json>> EventCollector::Parse(std::string_view body) {
  std::vector<Json> events;
  Json whole = Json::parse(body, nullptr, false);
  if (whole.is_object()) return std::vector<Json>{whole};
  if (whole.is_array()) {
    for (const auto& event : whole) {
      if (!event.is_object()) return std::nullopt;
      events.push_back(event);
    }
    return events;
  }
  // A valid document that is neither object nor array, such as 42, stops here. Text that failed to
  // parse goes on as lines.
  if (!whole.is_discarded()) return std::nullopt;
  // Not one JSON document: JSON lines, blank lines allowed.
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view line = body.substr(start, end - start);
    // Without a final newline this moves start past the end, which ends the loop.
    start = end + 1;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    Json event = Json::parse(line, nullptr, false);
    // A line that fails to parse is no object either, so one bad line refuses the body.
    if (!event.is_object()) return std::nullopt;
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace devserver
