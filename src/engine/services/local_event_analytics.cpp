/*
 * Events become text lines when reported but wait in pending_ until Flush(), which the destructor
 * also calls.
 */
#include "engine/services/local_event_analytics.h"

#include "engine/services/service_log.h"

namespace engine {

namespace {
nlohmann::ordered_json ParamsToJson(const AnalyticsParams& params) {
  // Explicitly an object, so an event without parameters logs {} and not null.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // A plain pair, not a structured binding: clang 14 cannot capture those in the lambda.
  for (const auto& entry : params) std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
  return out;
}
}  // namespace

LocalEventAnalytics::~LocalEventAnalytics() { Flush(); }

void LocalEventAnalytics::ReportEvent(const std::string& name, const AnalyticsParams& params) {
  pending_.push_back(
      ToServiceLine({{"service", "events"}, {"event", name}, {"params", ParamsToJson(params)}}));
  TraceServiceLine("event", pending_.back());
}

void LocalEventAnalytics::Flush() {
  // Stops at the first failed append and erases only the written prefix: 2 of 5 written leaves 3,
  // in order, for the next flush.
  std::size_t written = 0;
  while (written < pending_.size() && AppendServiceLine(storage_, pending_[written])) ++written;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(written));
}

}  // namespace engine
