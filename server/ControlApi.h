// ControlApi: the endpoints through which a test steers the running devserver. They answer on
// the server's one port under any host, are never logged and never misbehave:
//
//   POST /__control/misbehave   body: a MisbehaviourRule as JSON; 200 {"rules": N in force},
//                               400 {"detail": why} for a bad rule
//   POST /__control/reset       drops every rule, the request log and the collected events;
//                               200 {"ok": true}
//   GET  /__control/rules       200 {"rules": [rule, ...]} (counts are the uses left)
//   GET  /__control/requests    200 {"requests": [entry, ...]} (RequestLog), oldest first
//   GET  /__control/collected   200, application/x-ndjson: the events posted to /__collect
//
// A known path with another method gets 405, an unknown one 404.
//
// Holds references to state that ContentServer owns and outlives it. Any request thread.

#pragma once

#include <string_view>

#include "server/EventCollector.h"
#include "server/Misbehaviour.h"
#include "server/Reply.h"
#include "server/RequestLog.h"

namespace devserver {

class ControlApi {
 public:
  static constexpr std::string_view kPrefix = "/__control/";

  ControlApi(Misbehaviour& misbehaviour, RequestLog& log, EventCollector& collector)
      : misbehaviour_(misbehaviour), log_(log), collector_(collector) {}

  static bool IsControlPath(std::string_view path);
  Reply Answer(std::string_view method, std::string_view path, std::string_view body);

 private:
  Reply AddRule(std::string_view body);
  Reply Reset();

  Misbehaviour& misbehaviour_;
  RequestLog& log_;
  EventCollector& collector_;
};

}  // namespace devserver
