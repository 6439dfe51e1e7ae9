#pragma once
// The one file where the local services keep their reports, and their record in the trace.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Storage;

/// JSON lines in the data folder, one report per line.
inline constexpr const char* kServiceLogName = "analytics.jsonl";

/// `report` as one compact line; texts that are not valid UTF-8 get replacement characters rather
/// than failing the report.
std::string ToServiceLine(const nlohmann::ordered_json& report);
/// Records a report line in the trace as ("analytics", `name`, the report).
void TraceServiceLine(std::string_view name, const std::string& line);
/// Appends `line`; false when the storage refuses it.
bool AppendServiceLine(Storage& storage, const std::string& line);

}  // namespace engine
