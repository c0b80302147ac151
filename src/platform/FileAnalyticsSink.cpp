/*
 * Turns each event into one line of JSON, stamped with the current time and the stored user id,
 * appends it to the file and then moves the same text on to the collector client if there is one.
 */
#include "platform/FileAnalyticsSink.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/UtcTime.h"

namespace platform {

FileAnalyticsSink::FileAnalyticsSink(const std::filesystem::path& file,
                                     const std::string& collectorUrl)
    : file_(file), out_(file, std::ios::app) {
  if (!collectorUrl.empty()) collector_ = std::make_unique<CollectorClient>(collectorUrl);
}

std::string FileAnalyticsSink::Line(const std::string& time, const std::string& userId,
                                    const std::string& name,
                                    const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line;
  line["time"] = time;
  line["userId"] = userId;
  line["name"] = name;
  line["parameters"] = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& parameter : parameters) {
    line["parameters"].push_back({{"name", parameter.name}, {"value", parameter.value}});
  }
  // Indent -1 keeps the JSON on one line; the default error handler would throw on invalid UTF-8.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalyticsSink::LogEvent(const std::string& name,
                                 const std::vector<AnalyticsParameter>& parameters) {
  std::string line = Line(UtcTime::Now(), userId_, name, parameters);
  out_ << line << '\n';
  out_.flush();
  // The flush makes a write error show here. Nothing clears the stream's error state, so later
  // lines are dropped as well.
  if (!out_ && !fileFailed_) {
    fileFailed_ = true;
    engine::Log::Warning("analytics: cannot write " + file_.string() + "; events are not kept");
  }
  if (collector_) collector_->Post(std::move(line));
}

}  // namespace platform
