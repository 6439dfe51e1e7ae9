/*
 * Pins the exact text a trace writer puts out, one JSON object per line: frame, time, kind and
 * name first, then the record's own data. The table cases call Write directly; the last test goes
 * through the engine's Record function, which reaches the writer only while a sink guard is alive.
 */
#include "app/sim/trace_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/trace.h"

namespace sim {
namespace {

using Json = nlohmann::json;

struct Line {
  Json data;
  const char* written;
};

class TraceWriterLine : public ::testing::TestWithParam<Line> {};

TEST_P(TraceWriterLine, LeadsWithFrameTimeKindAndName) {
  std::ostringstream out;
  TraceWriter writer(out);
  writer.Write("event", "Thing.Happened", GetParam().data);
  // The whole text is compared, so member order counts too: Json keeps object keys sorted, which
  // puts data_frame before data_name although the case lists name first.
  EXPECT_EQ(out.str(), std::string(GetParam().written) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, TraceWriterLine,
    ::testing::Values(
        Line{Json::object({{"args", {1, 2}}, {"listeners", 0}}),
             R"({"frame":0,"time":0.0,"kind":"event","name":"Thing.Happened","args":[1,2],"listeners":0})"},
        // A member named like a leading key keeps its value under another name.
        Line{
            Json::object({{"name", "map1.json"}, {"frame", 9}}),
            R"({"frame":0,"time":0.0,"kind":"event","name":"Thing.Happened","data_frame":9,"data_name":"map1.json"})"},
        Line{Json(5), R"({"frame":0,"time":0.0,"kind":"event","name":"Thing.Happened","data":5})"},
        Line{Json(), R"({"frame":0,"time":0.0,"kind":"event","name":"Thing.Happened"})"},
        // Broken UTF-8 from a game text is replaced, never thrown.
        Line{Json::object({{"text", "a\xff"}}),
             "{\"frame\":0,\"time\":0.0,\"kind\":\"event\",\"name\":\"Thing.Happened\",\"text\":"
             "\"a\xEF\xBF\xBD\"}"}));

TEST(TraceSinkGuard, SendsRecordsOnlyWhileItLives) {
  std::ostringstream out;
  TraceWriter writer(out);
  {
    // The inner block ends the guard's life before the second Record, so index 2 must not appear
    // in the output.
    TraceSinkGuard guard(writer);
    engine::trace::Record("scene", "loaded", {{"index", 1}});
  }
  EXPECT_FALSE(engine::trace::Active());
  engine::trace::Record("scene", "loaded", {{"index", 2}});
  EXPECT_EQ(out.str(), "{\"frame\":0,\"time\":0.0,\"kind\":\"scene\",\"name\":\"loaded\",\"index\":1}\n");
}

}  // namespace
}  // namespace sim
