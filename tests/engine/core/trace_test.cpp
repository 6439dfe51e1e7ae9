/*
 * Checks that a trace record reaches the sink first and then the listeners in the order they were
 * added, and that tracing is inactive once all of them are removed.
 */
#include "engine/core/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Trace, TheSinkAndEveryListenerHearEachRecordUntilRemoved) {
  std::vector<std::string> heard;
  trace::SetSink([&](std::string_view, std::string_view name, const trace::Json&) {
    heard.push_back("sink:" + std::string(name));
  });
  int a = trace::AddListener([&](std::string_view, std::string_view name, const trace::Json&) {
    heard.push_back("a:" + std::string(name));
  });
  // Captured by reference because the id is known only after AddListener returns; the callback
  // needs it to remove itself during record "one", so "two" no longer reaches it.
  int b = 0;
  b = trace::AddListener([&](std::string_view, std::string_view name, const trace::Json&) {
    heard.push_back("b:" + std::string(name));
    trace::RemoveListener(b);  // a listener may leave while it is called
  });
  trace::Record("event", "one", {});
  trace::Record("event", "two", {});
  trace::RemoveListener(a);
  trace::SetSink(nullptr);
  EXPECT_FALSE(trace::Active());
  trace::Record("event", "three", {});
  EXPECT_EQ(heard, (std::vector<std::string>{"sink:one", "a:one", "b:one", "sink:two", "a:two"}));
}

}  // namespace
}  // namespace engine
