/*
 * Maps a control path to a reply by reading or changing the rules, the request log and the
 * collected events. Answer picks the endpoint by the name after the prefix and then checks the
 * method, leaving the two POST actions to AddRule and Reset. It does not check the prefix itself,
 * so callers ask IsControlPath first.
 */
#include "server/ControlApi.h"

#include <algorithm>
#include <string>

namespace devserver {

bool ControlApi::IsControlPath(std::string_view path) {
  // The second test also takes the prefix without its last slash: /__control matches, /__controls
  // does not.
  return path.starts_with(kPrefix) || path == kPrefix.substr(0, kPrefix.size() - 1);
}

Reply ControlApi::Answer(std::string_view method, std::string_view path, std::string_view body) {
  // The min keeps substr from throwing when the path is shorter than the prefix. /__control has 10
  // characters against 11, so the name is empty and ends in the 404.
  const std::string_view name = path.substr(std::min(path.size(), kPrefix.size()));
  const bool get = method == "GET" || method == "HEAD";
  const bool post = method == "POST";
  if (name == "misbehave") return post ? AddRule(body) : Reply::Error(405, "use POST");
  if (name == "reset") return post ? Reset() : Reply::Error(405, "use POST");
  if (name == "rules") {
    return get ? Reply::WithJson(200, {{"rules", misbehaviour_.Describe()}})
               : Reply::Error(405, "use GET");
  }
  if (name == "requests") {
    return get ? Reply::WithJson(200, {{"requests", log_.Entries()}})
               : Reply::Error(405, "use GET");
  }
  if (name == "collected") {
    if (!get) return Reply::Error(405, "use GET");
    Reply reply;
    reply.contentType = "application/x-ndjson; charset=utf-8";
    reply.body = collector_.Lines();
    return reply;
  }
  return Reply::Error(404, "no such control endpoint");
}

Reply ControlApi::AddRule(std::string_view body) {
  // With false as the third argument a parse error gives a discarded value instead of an
  // exception.
  Json request = Json::parse(body, nullptr, false);
  if (request.is_discarded()) return Reply::Error(400, "the rule is not valid JSON");
  std::string error;
  std::optional<MisbehaviourRule> rule = MisbehaviourRule::Parse(request, &error);
  if (!rule) return Reply::Error(400, error);
  return Reply::WithJson(200, {{"rules", misbehaviour_.Add(std::move(*rule))}});
}

Reply ControlApi::Reset() {
  misbehaviour_.Reset();
  log_.Clear();
  collector_.Clear();
  return Reply::WithJson(200, {{"ok", true}});
}

}  // namespace devserver
