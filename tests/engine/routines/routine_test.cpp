// Resumable routines: first step inside the start call, waits in frames and game seconds, stopping.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

class Host : public Component {};

struct RoutineFixture : ::testing::Test {
  TestWorld w{{[](Scene& s) { s.CreateRoot("host")->AddComponent<Host>(); }}};
  Host* host = nullptr;
  void SetUp() override {
    w->scenes().LoadSceneNow(0);
    host = w->FindObjectOfType<Host>();
  }
};

Routine Count(std::vector<long>& frames, World& world, Wait wait, int times) {
  for (int i = 0; i < times; ++i) {
    frames.push_back(world.time().frameCount);
    co_yield wait;
  }
  frames.push_back(world.time().frameCount);
}

TEST_F(RoutineFixture, FirstStepRunsInsideStartThenOncePerFrame) {
  w.Steps(3);
  std::vector<long> frames;
  host->StartRoutine(Count(frames, w.world(), Wait::NextFrame(), 2));
  EXPECT_EQ(frames, (std::vector<long>{3}));
  w.Steps(3);
  EXPECT_EQ(frames, (std::vector<long>{3, 4, 5}));
  EXPECT_EQ(w->routines().Count(), 0u);
}

TEST_F(RoutineFixture, SecondsAreGameTimeFromTheStartingFrame) {
  // At 60 frames per second, a 2 s wait started at frame 1 (time 0) ends at frame 121 (time 2.0).
  w.Steps(1);
  std::vector<long> frames;
  host->StartRoutine(Count(frames, w.world(), Wait::Seconds(2.0), 1));
  w.Steps(119);
  EXPECT_EQ(frames.size(), 1u);
  w.Steps(1);
  EXPECT_EQ(frames, (std::vector<long>{1, 121}));
}

TEST_F(RoutineFixture, StoppingOneAllOrByDestroyingTheOwner) {
  std::vector<long> a, b;
  RoutineId ra = host->StartRoutine(Count(a, w.world(), Wait::NextFrame(), 100));
  host->StartRoutine(Count(b, w.world(), Wait::NextFrame(), 100));
  w.Steps(1);
  host->StopRoutine(ra);
  w.Steps(1);
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(b.size(), 3u);
  w->Destroy(host->object());
  w.Steps(2);
  EXPECT_EQ(b.size(), 4u);  // resumed in the frame whose end destroyed its owner, never after
  EXPECT_EQ(w->routines().Count(), 0u);
}

TEST_F(RoutineFixture, ARoutineMayStopItselfOrStartAnother) {
  std::vector<std::string> log;
  Host* h = host;
  h->StartRoutine([](Host* self, std::vector<std::string>& log) -> Routine {
    log.push_back("outer.1");
    self->StartRoutine([](std::vector<std::string>& log) -> Routine {
      log.push_back("inner.1");
      co_yield Wait::NextFrame();
      log.push_back("inner.2");
    }(log));
    co_yield Wait::NextFrame();
    log.push_back("outer.2");
    self->StopAllRoutines();  // stops itself; its frame is released once this step returns
    co_yield Wait::NextFrame();
    log.push_back("outer.never");
  }(h, log));
  w.Steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer.1", "inner.1", "outer.2"}));
  EXPECT_EQ(w->routines().Count(), 0u);
}

}  // namespace
}  // namespace engine
