// The host as a platform drives it: steps at the world's frame time, the game held while it is away or
// cannot be seen, the renderer rebuilt and the frame drawn again when drawing comes back, and the
// recorder around the world's whole life.
#include "app/host/game_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "support/temp_folder.h"

namespace host {
namespace {

// Draws nothing. Each call goes into a log that the test owns, so a test can check the order in
// which the host draws, drops and remakes the renderer. ready_ begins true, which is why the
// expected log further down opens with a draw and not a create.
class FakeRenderer final : public FrameRenderer {
 public:
  // Must be set before the host makes its first call: Draw and Note write through it unchecked.
  // world may stay null, and a draw then records frame -1.
  std::vector<std::string>* log = nullptr;
  bool canCreate = true;
  long drawnFrame = -1;
  const engine::World* world = nullptr;

  void Draw(const engine::DrawList&, int, int) override {
    log->push_back("draw");
    drawnFrame = world ? world->time().frameCount : -1;
  }
  bool ready() const override { return ready_; }
  void DestroyDeviceObjects() override { Note("destroy", false); }
  void ForgetDeviceObjects() override { Note("forget", false); }
  bool CreateDeviceObjects(std::string* error) override {
    // A refused create leaves no log entry and does not touch ready_, so only a create that worked
    // shows up in the log.
    if (!canCreate) {
      *error = "no context";
      return false;
    }
    Note("create", true);
    return true;
  }

 private:
  void Note(const char* what, bool ready) {
    log->push_back(what);
    ready_ = ready;
  }
  bool ready_ = true;
};

class GameHostTest : public ::testing::Test {
 protected:
  // Each host gets the fixture's temporary folder as its data folder. data_ is a fixture member,
  // so it outlives the hosts that are local to a test body.
  HostConfig Config(double frameTime = 1.0 / 60.0) {
    HostConfig c;
    c.contentDir = WF_CONTENT_DIR;
    c.dataDir = data_.path();
    c.frameTime = frameTime;
    return c;
  }
  engine::testing::TempFolder data_;
};

// At 1/60 s a step, 1/30 s owes two steps; at 1/30 s a step it owes one. A full second at 1/60
// would owe 60, but 5 are run, and frameCount has to agree with the number Frame returns.
TEST_F(GameHostTest, TheClockStepsAtTheWorldsFrameTime) {
  struct Case {
    double frameTime, elapsed;
    long steps;
  };
  // A stalled frame runs a few steps and drops the rest of its backlog.
  for (const Case& c : {Case{1.0 / 60.0, 1.0 / 30.0, 2}, Case{1.0 / 30.0, 1.0 / 30.0, 1},
                        Case{1.0 / 60.0, 1.0, 5}}) {
    GameHost game(Config(c.frameTime));
    EXPECT_EQ(game.world().config().frameTime, c.frameTime);
    EXPECT_EQ(game.Frame(c.elapsed), c.steps) << c.frameTime << " " << c.elapsed;
    EXPECT_EQ(game.world().time().frameCount, c.steps);
  }
}

// One host goes through both ways of leaving in turn, so the second case also proves that the
// first left no touch or lost time behind.
TEST_F(GameHostTest, AGameAwayOrUnseenHoldsStillAndLetsGoOfItsPointers) {
  std::vector<std::string> log;
  GameHost game(Config());
  auto renderer = std::make_unique<FakeRenderer>();
  renderer->log = &log;
  renderer->world = &game.world();
  game.SetRenderer(std::move(renderer));

  struct Case {
    const char* name;
    // Plain function pointers are enough because the lambdas below capture nothing; the host is
    // passed in.
    void (*leave)(GameHost&);
    void (*back)(GameHost&);
  };
  const Case cases[] = {
      {"away", [](GameHost& g) { g.SetAway(true); }, [](GameHost& g) { g.SetAway(false); }},
      {"drawing lost", [](GameHost& g) { g.DrawingLost(); },
       [](GameHost& g) {
         std::string error;
         EXPECT_TRUE(g.DrawingRestored(&error)) << error;
       }},
  };
  for (const Case& c : cases) {
    // The press is visible to the world's input only after a frame has run, so a step comes before
    // the touch count is checked.
    game.pointers().Down(PointerSource::Mouse(), {100, 100});
    game.Frame(1.0 / 60.0);
    ASSERT_EQ(game.world().input().touchCount(), 1) << c.name;
    const long frame = game.world().time().frameCount;
    c.leave(game);
    EXPECT_EQ(game.pointers().downCount(), 0) << c.name;
    // Ten seconds would be hundreds of steps at 1/60; none may run now, and none may be owed
    // later.
    EXPECT_EQ(game.Frame(10.0), 0) << c.name << ": no steps while it lasts";
    EXPECT_EQ(game.world().time().frameCount, frame) << c.name;
    c.back(game);
    // The cancel reaches the game with the next step, and the time spent gone brings no burst of steps.
    EXPECT_EQ(game.Frame(1.0 / 60.0), 1) << c.name;
    EXPECT_EQ(game.world().input().touchCount(), 0) << c.name;
  }
}

TEST_F(GameHostTest, RestoredDrawingRebuildsTheRendererAndDrawsTheSameFrameAgain) {
  std::vector<std::string> log;
  GameHost game(Config());
  auto renderer = std::make_unique<FakeRenderer>();
  renderer->log = &log;
  renderer->world = &game.world();
  // The host takes ownership of the renderer, so the test keeps a reference to change canCreate
  // and read drawnFrame. It is good for as long as the host holds the renderer.
  FakeRenderer& fake = *renderer;
  game.SetRenderer(std::move(renderer));
  game.Frame(1.0 / 60.0);
  game.DrawingLost();
  // This frame falls while drawing is lost and must add no second "draw" between "forget" and
  // "create" in the log.
  game.Frame(1.0 / 60.0);
  fake.canCreate = false;
  std::string error;
  EXPECT_FALSE(game.DrawingRestored(&error));
  EXPECT_EQ(error, "no context");
  EXPECT_TRUE(game.drawingLost()) << "still waiting for a context it can draw on";
  fake.canCreate = true;
  EXPECT_TRUE(game.DrawingRestored(&error)) << error;
  EXPECT_FALSE(game.drawingLost());
  EXPECT_EQ(log, (std::vector<std::string>{"draw", "forget", "create", "draw"}));
  EXPECT_EQ(fake.drawnFrame, 1) << "the frame shown when the context went, drawn again";
}

class LogRecorder final : public RunRecorder {
 public:
  std::vector<std::string> log;
  void Start() override { log.push_back("start"); }
  void WorldReady(const engine::World& world) override {
    // scenes() is called through a const_cast because the recorder is handed a const world; the
    // call only looks a scene up.
    log.push_back(const_cast<engine::World&>(world).scenes().GetSceneByBuildIndex(0) ? "ready, scene 0 in" : "ready, no scene yet");
  }
  void Stop() override { log.push_back("stop"); }
};

// The inner block ends the host's life before the log is compared, so "stop" is already in it. The
// recorder is declared outside the block because the host holds a pointer to it until then.
TEST_F(GameHostTest, TheRecorderAndTheHookHearTheWorldBeforeItsFirstSceneUntilItGoes) {
  LogRecorder recorder;
  {
    HostConfig config = Config();
    config.recorder = &recorder;
    config.worldReady = [&](engine::World& world) {
      recorder.log.push_back(world.scenes().GetSceneByBuildIndex(0) ? "hook, scene 0 in" : "hook, no scene");
    };
    GameHost game(std::move(config));
    recorder.log.push_back(game.world().scenes().GetSceneByBuildIndex(0) ? "scene 0 in" : "no scene");
  }
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"start", "ready, no scene yet", "hook, no scene", "scene 0 in", "stop"}));

  HostConfig none = Config();
  // With no start scene, the world comes up without a scene at build index 0.
  none.startScene.reset();
  GameHost bare(std::move(none));
  EXPECT_EQ(bare.world().scenes().GetSceneByBuildIndex(0), nullptr) << "the caller loads what it needs";
}

}  // namespace
}  // namespace host
