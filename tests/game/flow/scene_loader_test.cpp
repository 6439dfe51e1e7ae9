// Map changes behind the loading screen: start-up, queued requests, abandoned changes, a second loader.
#include "game/flow/scene_loader.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace flow_test {
namespace {

using engine::Handle;
using engine::Object;
using engine::Scene;

std::vector<int> Maps(std::initializer_list<int> list) { return list; }

TEST(SceneLoader, StartUpLoadsMapOneBehindTheLoadingScreen) {
  TestWorld w(PlainGame(2), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_EQ(game::SceneLoader::Instance(w.world()), d.loader());
  EXPECT_FALSE(d.Snapshot().screenOpen);

  d.Steps(1);
  // Nothing to unload: the load of map 1 is on its way, behind the open screen.
  EXPECT_TRUE(d.frames().back().screenOpen);
  EXPECT_TRUE(d.loader()->isChanging());
  EXPECT_TRUE(d.frames().back().maps.empty());

  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(d.frames().back().maps, Maps({1}));
  EXPECT_EQ(d.frames().back().active, 1);
  EXPECT_EQ(d.loader()->activeScene().buildIndex, 1);
  EXPECT_EQ(d.screenProbe().opened, 1);
  EXPECT_EQ(d.screenProbe().closed, 1);
}

TEST(SceneLoader, ChangeUnloadsTheOldMapCompletelyBeforeTheNextLoads) {
  TestWorld w(PlainGame(5), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  d.loader()->LoadScene(5);
  ASSERT_TRUE(d.RunUntilIdle());
  Handle<Object> map5(w->scenes().GetSceneByBuildIndex(5)->Find("Map5"));
  d.ClearFrames();

  d.loader()->LoadScene(3);
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_FALSE(map5);
  // Every frame of the change: the screen is open until map 3 is in place, and map 5 is gone first.
  bool sawGap = false;
  for (std::size_t i = 0; i + 1 < d.frames().size(); ++i) {
    EXPECT_TRUE(d.frames()[i].screenOpen) << "frame " << i;
    sawGap = sawGap || d.frames()[i].maps.empty();
  }
  EXPECT_TRUE(sawGap);
  EXPECT_EQ(d.MostMapsAtOnce(), 1u);
  EXPECT_EQ(d.frames().back().maps, Maps({3}));
  EXPECT_EQ(d.frames().back().active, 3);
}

struct QueuedCase {
  const char* name;
  int second;
  int expectedOpenings;  // the screen closes and opens again between two changes of the same map
};
void PrintTo(const QueuedCase& c, std::ostream* os) { *os << c.name; }

class SecondRequest : public ::testing::TestWithParam<QueuedCase> {};

TEST_P(SecondRequest, WaitsForTheChangeInProgressThenMakesItsOwnFullChange) {
  const QueuedCase& c = GetParam();
  TestWorld w(PlainGame(3), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  const int openedBefore = d.screenProbe().opened;
  const int closedBefore = d.screenProbe().closed;
  d.ClearFrames();

  d.loader()->LoadScene(2);
  d.loader()->LoadScene(c.second);
  std::vector<Handle<Object>> firstMap2;
  for (int i = 0; i < 30 && (d.loader()->isChanging() || d.Snapshot().screenOpen); ++i) {
    d.Steps(1);
    if (Scene* s = w->scenes().GetSceneByBuildIndex(2); s && firstMap2.empty())
      firstMap2.emplace_back(s->Find("Map2"));
    // From the first request to the end of the last change the screen never shows a half-changed world.
    if (d.loader()->isChanging()) {
      EXPECT_TRUE(d.frames().back().screenOpen);
    }
  }
  ASSERT_FALSE(d.loader()->isChanging());
  EXPECT_FALSE(d.frames().back().screenOpen);
  EXPECT_EQ(d.ActivatedMaps(), Maps({2, c.second}));
  EXPECT_EQ(d.MostMapsAtOnce(), 1u);
  EXPECT_EQ(d.frames().back().maps, Maps({c.second}));
  // The map the first change loaded was unloaded by the second, even when it asked for the same map.
  ASSERT_EQ(firstMap2.size(), 1u);
  EXPECT_FALSE(firstMap2[0]);
  EXPECT_EQ(d.screenProbe().opened - openedBefore, c.expectedOpenings);
  EXPECT_EQ(d.screenProbe().closed - closedBefore, c.expectedOpenings);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondRequest,
                         ::testing::Values(QueuedCase{"OtherMapKeepsTheScreenOpen", 3, 1},
                                           QueuedCase{"SameMapClosesAndReopensTheScreen", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// When the out-of-range request arrives, counted from the request for map 2 made on map 1.
enum class Phase { SameFrame, WhileLoading, Idle, BetweenQueuedChanges };

struct AbandonCase {
  const char* name;
  Phase phase;
  int badIndex;       // 0 stands for the scene count
  int mapAfterwards;  // what stays loaded once the engine has finished what it had begun, 0 for none
};
void PrintTo(const AbandonCase& c, std::ostream* os) { *os << c.name; }

class OutOfRange : public ::testing::TestWithParam<AbandonCase> {};

TEST_P(OutOfRange, AbandonsTheChangeAndTheLoaderRecovers) {
  const AbandonCase& c = GetParam();
  TestWorld w(PlainGame(4), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  const int bad = c.badIndex == 0 ? w->scenes().sceneCount() : c.badIndex;

  d.loader()->LoadScene(2);
  switch (c.phase) {
    case Phase::SameFrame:
      break;  // map 1's unload has been asked for
    case Phase::WhileLoading:
      d.Steps(1);  // map 1 is gone; map 2's load has been asked for
      break;
    case Phase::Idle:
      ASSERT_TRUE(d.RunUntilIdle());
      break;
    case Phase::BetweenQueuedChanges:
      d.loader()->LoadScene(3);
      d.loader()->LoadScene(4);
      // Map 3 is in place, the request for map 4 has not been served yet and the screen stays open.
      for (int i = 0; i < 30 && d.Snapshot().active != 3; ++i) d.Steps(1);
      ASSERT_EQ(d.Snapshot().active, 3);
      ASSERT_FALSE(d.loader()->isChanging());
      ASSERT_TRUE(d.Snapshot().screenOpen);
      break;
  }

  d.loader()->LoadScene(bad);
  EXPECT_FALSE(d.loader()->isChanging());
  EXPECT_FALSE(d.Snapshot().screenOpen);
  d.Steps(5);
  const FrameState settled = d.frames().back();
  EXPECT_FALSE(settled.screenOpen);
  EXPECT_EQ(settled.maps, c.mapAfterwards ? Maps({c.mapAfterwards}) : Maps({}));
  // A map that arrives after its change was abandoned is taken over as the loaded map.
  EXPECT_EQ(settled.active, c.mapAfterwards ? c.mapAfterwards : -1);
  Scene* held = w->scenes().Resolve(d.loader()->activeScene());
  EXPECT_EQ(held ? held->buildIndex() : 0, c.mapAfterwards);

  d.loader()->LoadScene(1);
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(d.frames().back().maps, Maps({1}));
  EXPECT_EQ(d.frames().back().active, 1);
  EXPECT_EQ(d.MostMapsAtOnce(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfRange,
                         ::testing::Values(AbandonCase{"SceneCountWhileUnloading", Phase::SameFrame, 0, 0},
                                           AbandonCase{"SceneCountWhileLoading", Phase::WhileLoading, 0, 2},
                                           AbandonCase{"NegativeWhileLoading", Phase::WhileLoading, -1, 2},
                                           AbandonCase{"FarBeyondWhenIdle", Phase::Idle, 99, 2},
                                           AbandonCase{"NegativeWhenIdle", Phase::Idle, -1, 2},
                                           AbandonCase{"SceneCountBetweenQueuedChanges",
                                                       Phase::BetweenQueuedChanges, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoader, RequestRightAfterAnAbandonedLoadUnloadsTheLateMap) {
  TestWorld w(PlainGame(3), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  d.loader()->LoadScene(2);
  d.Steps(1);
  d.loader()->LoadScene(-1);
  // Asked for before map 2 has even arrived: map 2 must still go before map 3 comes.
  d.loader()->LoadScene(3);
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(d.ActivatedMaps().back(), 3);
  EXPECT_EQ(d.frames().back().maps, Maps({3}));
  EXPECT_EQ(d.MostMapsAtOnce(), 1u);
}

TEST(SceneLoader, SecondLoaderDestroysItsOwnObjectAndLoadsNothing) {
  std::vector<TestWorld::Build> builds = PlainGame(2);
  builds[1] = [](Scene& s) {
    s.CreateRoot("Map1");
    BuildStartScene(s);  // a stray copy of the loader inside a map
  };
  TestWorld w(builds, &Registry());
  FlowDriver d(w);
  d.Boot();
  d.Steps(2);
  Scene* map1 = w->scenes().GetSceneByBuildIndex(1);
  ASSERT_NE(map1, nullptr);
  // Awake has run; the copy goes at the end of the frame that brought it alive.
  EXPECT_EQ(map1->Find("SceneLoader"), nullptr);
  EXPECT_EQ(game::SceneLoader::Instance(w.world()), d.loader());
  d.Steps(5);
  EXPECT_EQ(d.frames().back().maps, Maps({1}));
  EXPECT_EQ(d.MostMapsAtOnce(), 1u);
  d.loader()->LoadScene(2);
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(d.frames().back().maps, Maps({2}));
}

TEST(SceneLoader, CopyOfTheStartSceneIsUnloadedInsteadOfTheOriginal) {
  TestWorld w(PlainGame(1), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  game::SceneLoader* loader = d.loader();
  Handle<game::SceneLoader> alive(loader);
  loader->LoadScene(0);
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(d.frames().back().maps, Maps({0}));
  loader->LoadScene(1);
  ASSERT_TRUE(d.RunUntilIdle());
  ASSERT_TRUE(alive);
  EXPECT_EQ(game::SceneLoader::Instance(w.world()), loader);
  EXPECT_EQ(d.frames().back().maps, Maps({1}));
}

}  // namespace
}  // namespace flow_test
