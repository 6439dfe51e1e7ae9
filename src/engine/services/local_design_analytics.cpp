/*
 * Turns each call into one JSON line and appends it to the storage's log before tracing the same
 * text; no events are held between calls.
 */
#include "engine/services/local_design_analytics.h"

#include "engine/services/service_log.h"

namespace engine {

void LocalDesignAnalytics::Initialize() {
  std::string line = ToServiceLine({{"service", "design"}, {"init", true}});
  AppendServiceLine(storage_, line);
  TraceServiceLine("init", line);
}

void LocalDesignAnalytics::DesignEvent(const std::string& fields) {
  std::string line = ToServiceLine({{"service", "design"}, {"event", fields}});
  AppendServiceLine(storage_, line);
  TraceServiceLine("design", line);
}

}  // namespace engine
