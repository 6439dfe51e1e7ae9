/*
 * Sends records through the trace before, during and after a sink is set, showing that only those
 * made while it is set are heard.
 */
#include "engine/core/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Trace, TheSinkHearsEachRecordUntilItIsCleared) {
  std::vector<std::string> heard;
  EXPECT_FALSE(trace::Active());
  trace::Record("event", "unheard", {});
  trace::SetSink([&](std::string_view kind, std::string_view name, const trace::Json& data) {
    heard.push_back(std::string(kind) + ":" + std::string(name) + data.dump());
  });
  EXPECT_TRUE(trace::Active());
  trace::Record("event", "one", {{"n", 1}});
  trace::Record("file", "two", {});
  trace::SetSink(nullptr);
  EXPECT_FALSE(trace::Active());
  trace::Record("event", "three", {});
  // The empty braces passed as data make a null Json, which dumps as null, hence "twonull".
  EXPECT_EQ(heard, (std::vector<std::string>{R"(event:one{"n":1})", "file:twonull"}));
}

}  // namespace
}  // namespace engine
