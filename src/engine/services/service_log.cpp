#include "engine/services/service_log.h"

#include "engine/core/trace.h"
#include "engine/platform/storage.h"

namespace engine {

std::string ToServiceLine(const nlohmann::ordered_json& report) {
  return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void TraceServiceLine(std::string_view name, const std::string& line) {
  // Read back from the line, so that the trace holds exactly what the log holds.
  if (trace::Active()) trace::Record("analytics", name, trace::Json::parse(line));
}

bool AppendServiceLine(Storage& storage, const std::string& line) {
  return storage.AppendLine(kServiceLogName, line);
}

}  // namespace engine
