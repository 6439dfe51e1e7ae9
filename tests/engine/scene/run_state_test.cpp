// The run state a World keeps for the layers above the engine: one object per type and world, made on
// first use, still there while the world's scenes tear down, destroyed newest first.
#include "engine/run_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

std::vector<std::string> gLog;

struct Counter {
  int value = 0;
};

// Each logs its end.
struct Closing {
  ~Closing() { gLog.push_back("Closing gone"); }
};
struct Opening {
  ~Opening() { gLog.push_back("Opening gone"); }
};

// Reads the run state in its last step, as a game component tearing down with its map does.
class LastReader : public Component {
 protected:
  void OnDestroy() override {
    gLog.push_back("OnDestroy reads " + std::to_string(world().runState().Get<Counter>().value));
  }
};

TEST(RunState, OneObjectPerTypeAndWorldMadeOnFirstUse) {
  TestWorld first({});
  TestWorld second({});
  RunState& a = first->runState();
  EXPECT_EQ(a.Find<Counter>(), nullptr);
  Counter& counter = a.Get<Counter>();
  EXPECT_EQ(counter.value, 0);
  counter.value = 7;
  EXPECT_EQ(&a.Get<Counter>(), &counter);
  EXPECT_EQ(a.Find<Counter>(), &counter);
  EXPECT_EQ(a.Find<Opening>(), nullptr) << "another type has a slot of its own";
  EXPECT_EQ(second->runState().Find<Counter>(), nullptr);
  EXPECT_EQ(second->runState().Get<Counter>().value, 0);
}

TEST(RunState, OutlivesTheWorldsScenesAndEndsNewestFirst) {
  gLog.clear();
  {
    TestWorld w({[](Scene& s) { s.CreateRoot("Reader")->AddComponent<LastReader>(); }});
    w->runState().Get<Opening>();
    w->runState().Get<Closing>();
    w->runState().Get<Counter>().value = 3;
    ASSERT_NE(w->scenes().LoadSceneNow(0), nullptr);
  }
  EXPECT_EQ(gLog, (std::vector<std::string>{"OnDestroy reads 3", "Closing gone", "Opening gone"}));
}

}  // namespace
}  // namespace engine
