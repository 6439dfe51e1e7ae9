/*
 * Checks how Event delivers calls to its subscribers, how its raises appear in the trace, and how
 * Handle follows the life of its target. Subscriptions are tied to a Lifetime, so ending one
 * silences its callbacks, and callbacks may change the subscriptions while a raise is running. The
 * trace tests install a shared sink and clear it before their locals go, since the sink holds
 * references to them.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine {
namespace {

TEST(Event, RaisesInSubscriptionOrderAndSkipsEndedOwners) {
  Event<int> e;
  std::vector<std::string> calls;
  Lifetime a, c;
  std::optional<Lifetime> b(std::in_place);
  e.Subscribe(a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Subscribe(*b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Subscribe(c, [&](int v) { calls.push_back("c" + std::to_string(v)); });
  e.Raise(1);
  b.reset();  // the owner is destroyed without unsubscribing
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
  EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST(Event, UnsubscribingDuringARaiseIsSafe) {
  Event<> e;
  Lifetime owner;
  std::vector<int> calls;
  // Captured by reference below, so the first callback sees the id that is assigned only after it
  // was subscribed.
  SubscriptionId second = 0;
  SubscriptionId first = e.Subscribe(owner, [&] {
    calls.push_back(1);
    e.Unsubscribe(second);  // a later callback removed before its turn is not called
  });
  second = e.Subscribe(owner, [&] { calls.push_back(2); });
  e.Subscribe(owner, [&] {
    calls.push_back(3);
    e.Unsubscribe(first);
    e.Subscribe(owner, [&] { calls.push_back(4); });  // first called by the next raise
  });
  e.Raise();
  e.Raise();
  // First raise: 1 removes the second callback, then 3 runs, removes the first and adds a 4 that
  // waits. Second raise: 3 runs, removes the already gone first once more and adds another 4,
  // while only the earlier 4 is called.
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 3, 4}));
}

TEST(Event, UnsubscribeAllEndsOnlyThatOwner) {
  Event<> e;
  Lifetime a, b;
  int na = 0, nb = 0;
  e.Subscribe(a, [&] { ++na; });
  e.Subscribe(b, [&] { ++nb; });
  e.Subscribe(a, [&] { ++na; });
  e.UnsubscribeAll(a);
  e.Raise();
  EXPECT_EQ(na, 0);
  EXPECT_EQ(nb, 1);
}

TEST(Event, NamedEventsAreTracedWithTheirArguments) {
  std::vector<std::string> lines;
  trace::SetSink([&](std::string_view kind, std::string_view name, const trace::Json& data) {
    lines.push_back(std::string(kind) + " " + std::string(name) + " " + data.dump());
  });
  Event<int, bool> e("Test.Happened");
  e.Raise(7, true);
  trace::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"(event Test.Happened {"args":[7,true],"listeners":0})");
}

// An argument that counts how often it is turned into its trace form.
struct Counted {
  // A pointer, so copies made on the way to listeners and trace add to the same tally.
  int* conversions;
};
nlohmann::json TraceValue(const Counted& c) {
  ++*c.conversions;
  return "counted";
}

// During play nothing records: a named event's raise then makes no JSON at all, however many listen.
TEST(Event, ANamedEventBuildsItsRecordOnlyWhileSomethingRecords) {
  int conversions = 0;
  int heard = 0;
  Lifetime owner;
  Event<Counted> e("Test.Counted");
  e.Subscribe(owner, [&](Counted) { ++heard; });
  for (int i = 0; i < 3; ++i) e.Raise(Counted{&conversions});
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(conversions, 0);
  EXPECT_FALSE(trace::Active());

  int records = 0;
  trace::SetSink([&](std::string_view, std::string_view, const trace::Json&) { ++records; });
  e.Raise(Counted{&conversions});
  trace::SetSink(nullptr);
  EXPECT_EQ(conversions, 1);
  EXPECT_EQ(records, 1);
  EXPECT_EQ(heard, 4);
}

TEST(Handle, ReadsNullOnceTheTargetIsGone) {
  struct Target {
    Lifetime life;
    const Lifetime& lifetime() const { return life; }
  };
  auto t = std::make_unique<Target>();
  Handle<Target> h(t.get());
  EXPECT_EQ(h.get(), t.get());
  // Destroying the target ends its Lifetime member, while the handle itself is left untouched.
  t.reset();
  EXPECT_EQ(h.get(), nullptr);
}

}  // namespace
}  // namespace engine
