/*
 * Drives the analytics and social services against a temporary folder and reads back the JSON
 * lines they leave in analytics.jsonl. Social and design reports reach the file at once, while
 * events queue until a flush or until their service goes away. The same reports also go to the
 * trace, in the order of the calls. Failed writes and texts that are not UTF-8 are covered too:
 * the first must keep the queue in order, the second must still give valid JSON.
 */
#include "engine/services/services.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "engine/core/trace.h"
#include "engine/platform/storage.h"
#include "support/temp_folder.h"
#include "engine/services/local_event_analytics.h"

namespace engine {
namespace {

using testing::TempFolder;

// A newline at the end of the text adds no empty last line, so the size of the result is the
// number of records written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Collects what the services record in the trace while it lives.
struct TraceLog {
  // The sink holds a pointer to this object, so the destructor must take it out again before the
  // object goes. Kinds other than "analytics" are ignored.
  TraceLog() {
    trace::SetSink([this](std::string_view kind, std::string_view name, const trace::Json& data) {
      if (kind == "analytics") records.push_back({{"name", name}, {"data", data}});
    });
  }
  ~TraceLog() { trace::SetSink(nullptr); }
  std::vector<trace::Json> records;
};

TEST(Services, EventsWaitForAFlushAndDesignAndSocialReportsGoOutAtOnce) {
  TempFolder folder;
  Storage storage(folder.path());
  // Made before the services so that their init records are caught too, and destroyed after them.
  TraceLog trace;
  Services services(storage);
  ASSERT_NE(services.eventAnalytics(), nullptr);
  services.socialPlatform().Initialize();
  services.designAnalytics().Initialize();
  services.eventAnalytics()->ReportEvent("level", {{"levelID", 3}, {"state", std::string("start")}});
  services.designAnalytics().DesignEvent("level:3:start");
  // The "level" event was reported before the design event but is not in the file yet: it is still
  // queued.
  EXPECT_EQ(Lines(folder.Get("analytics.jsonl")), (std::vector<std::string>{
                                                      R"({"service":"social","init":true})",
                                                      R"({"service":"design","init":true})",
                                                      R"({"service":"design","event":"level:3:start"})",
                                                  }));
  // 0.5 is exact in binary, so the float is written as 0.5 with no stray digits.
  services.eventAnalytics()->ReportEvent("tick", {{"ratio", 0.5f}});
  services.eventAnalytics()->ReportEvent("empty", {});
  services.eventAnalytics()->Flush();
  services.eventAnalytics()->Flush();  // nothing left to write twice
  EXPECT_EQ(Lines(folder.Get("analytics.jsonl")),
            (std::vector<std::string>{
                R"({"service":"social","init":true})",
                R"({"service":"design","init":true})",
                R"({"service":"design","event":"level:3:start"})",
                R"({"service":"events","event":"level","params":{"levelID":3,"state":"start"}})",
                R"({"service":"events","event":"tick","params":{"ratio":0.5}})",
                R"({"service":"events","event":"empty","params":{}})",
            }));
  // The trace follows the order of the calls, so "level" stands before the design event here,
  // while in the file it comes after it, at the flush. Empty params need Json::object(), since
  // bare braces would make a null.
  const std::vector<trace::Json> expected = {
      {{"name", "init"}, {"data", {{"service", "social"}, {"init", true}}}},
      {{"name", "init"}, {"data", {{"service", "design"}, {"init", true}}}},
      {{"name", "event"},
       {"data",
        {{"service", "events"}, {"event", "level"}, {"params", {{"levelID", 3}, {"state", "start"}}}}}},
      {{"name", "design"}, {"data", {{"service", "design"}, {"event", "level:3:start"}}}},
      {{"name", "event"}, {"data", {{"service", "events"}, {"event", "tick"}, {"params", {{"ratio", 0.5}}}}}},
      {{"name", "event"},
       {"data", {{"service", "events"}, {"event", "empty"}, {"params", trace::Json::object()}}}},
  };
  EXPECT_EQ(trace.records, expected);
}

TEST(LocalEventAnalytics, KeepsEventsThatCouldNotBeWrittenForTheNextFlush) {
  TempFolder folder;
  Storage storage(folder.path());
  Storage::FaultInjector faults;
  storage.SetFaultInjector(&faults);
  {
    LocalEventAnalytics events(storage);
    events.ReportEvent("a", {});
    events.ReportEvent("b", {});
    events.ReportEvent("c", {});
    // Each event is a write of its own: "a" goes through and the second write fails. The flush
    // must then stop, because writing "c" while "b" waits would break the order. That leaves two
    // pending and one line in the file.
    faults.FailCall(Storage::FaultInjector::Step::Write, 2, ENOSPC);  // "b" cannot be written
    events.Flush();
    EXPECT_EQ(events.pending(), 2u);
    EXPECT_EQ(Lines(folder.Get("analytics.jsonl")).size(), 1u);
    // Queued behind "b" and "c". The fault was set for one call only, so the flush in the
    // destructor can write all three.
    events.ReportEvent("d", {});
  }  // going away flushes the rest, in order
  std::vector<std::string> events;
  for (const auto& line : Lines(folder.Get("analytics.jsonl")))
    events.push_back(trace::Json::parse(line).at("event"));
  EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Services, TextsThatAreNotUtf8AreReportedNotThrown) {
  TempFolder folder;
  Storage storage(folder.path());
  Services services(storage);
  services.designAnalytics().DesignEvent("level:\xff:start");
  // 0xFF and 0xFE can't occur in UTF-8, and 0xC3 opens a two-byte sequence that is cut off here.
  // The bad bytes sit in an event name, a key and a value, as each could reach the JSON writer.
  services.eventAnalytics()->ReportEvent("bad\xc3", {{"k\xfe", std::string("\xff")}});
  services.eventAnalytics()->Flush();
  std::vector<std::string> lines = Lines(folder.Get("analytics.jsonl"));
  ASSERT_EQ(lines.size(), 2u);
  // accept() parses without throwing and also refuses invalid UTF-8, so it shows that the bad
  // bytes did not pass through to the file.
  for (const auto& line : lines) EXPECT_TRUE(trace::Json::accept(line)) << line;
}

}  // namespace
}  // namespace engine
