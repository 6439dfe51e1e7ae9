/*
 * Turns each trace event into one line of JSON, put together by hand so that the frame, time, kind
 * and name come first whatever the data holds. Both Write overloads feed one template, which takes
 * its stamp from the clock world and appends the finished line to the stream. The guard points the
 * engine's global trace sink at a writer for its own lifetime, so the writer must outlive it.
 */
#include "app/sim/trace_writer.h"

#include "engine/core/trace.h"
#include "engine/world.h"

namespace sim {
namespace {

bool IsLeadingKey(const std::string& key) {
  return key == "frame" || key == "time" || key == "kind" || key == "name";
}

// Replacing bad UTF-8 keeps a line intact when a game text carries broken bytes.
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;

std::string Quoted(std::string_view s) {
  return nlohmann::json(std::string(s)).dump(-1, ' ', false, kReplace);
}

}  // namespace

template <class J>
void TraceWriter::WriteLine(std::string_view kind, std::string_view name, const J& data) {
  long frame = clock_ ? clock_->time().frameCount : 0;
  double time = clock_ ? clock_->time().time : 0.0;
  // Appended piece by piece: GCC 12 at -O3 warns falsely about "literal" + std::string.
  std::string line = "{\"frame\":";
  // Dumping the time through the JSON library turns a non-finite value into null, which keeps the
  // line valid.
  line.append(std::to_string(frame)).append(",\"time\":").append(nlohmann::json(time).dump());
  line.append(",\"kind\":").append(Quoted(kind)).append(",\"name\":").append(Quoted(name));
  if (data.is_object()) {
    for (auto it = data.begin(); it != data.end(); ++it) {
      // Data {"name":"a","n":1} becomes "data_name":"a","n":1 behind the leading four.
      std::string key = IsLeadingKey(it.key()) ? std::string("data_") : std::string();
      key.append(it.key());
      line.append(",").append(Quoted(key)).append(":").append(it.value().dump(-1, ' ', false, kReplace));
    }
  } else if (!data.is_null()) {
    // Arrays and plain values come here; null adds no member at all.
    line.append(",\"data\":").append(data.dump(-1, ' ', false, kReplace));
  }
  line += "}\n";
  out_ << line;
}

void TraceWriter::Write(std::string_view kind, std::string_view name, const nlohmann::json& data) {
  WriteLine(kind, name, data);
}
void TraceWriter::Write(std::string_view kind, std::string_view name, const nlohmann::ordered_json& data) {
  WriteLine(kind, name, data);
}

TraceSinkGuard::TraceSinkGuard(TraceWriter& writer) : writer_(writer) {
  engine::trace::SetSink([&writer](std::string_view kind, std::string_view name,
                                   const engine::trace::Json& data) { writer.Write(kind, name, data); });
}

TraceSinkGuard::~TraceSinkGuard() {
  engine::trace::SetSink(nullptr);
  writer_.SetClock(nullptr);
}

}  // namespace sim
