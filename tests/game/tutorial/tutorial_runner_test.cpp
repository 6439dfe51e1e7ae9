// The lesson runner's timing and bookkeeping, driven through scripted lessons: delays measured in game
// time from the last lesson's end, start and end in one frame, skipping restored lessons, counting.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/economy/order_controller.h"
#include "game/tutorial/null_tutorial.h"
#include "game/tutorial/tutorial_controller.h"
#include "support/test_world.h"

namespace game {
namespace {

// What the scripted lessons did, as "start:A", "tick:A", "end:A", in call order.
struct Script {
  std::vector<std::string> log;
  int conditionCalls = 0;
};

// A lesson whose conditions the test sets; it writes its calls into the shared script.
class ScriptedLesson : public ITutorial {
 public:
  ScriptedLesson(Script& script, std::string name, float delay)
      : script_(script), name_(std::move(name)), delay_(delay) {
    start_ = [this] { return ++script_.conditionCalls, canStart; };
    end_ = [this] { return ++script_.conditionCalls, done; };
  }
  const Condition& EndCondition() const override { return end_; }
  const Condition& StartCondition() const override { return start_; }
  float Delay() const override { return delay_; }
  void StartTutorial() override { script_.log.push_back("start:" + name_); }
  void Tick() override { script_.log.push_back("tick:" + name_); }
  void EndTutorial() override { script_.log.push_back("end:" + name_); }
  bool IsOvertaken() const override { return overtaken; }
  const char* Name() const override { return name_.c_str(); }

  bool canStart = true;
  bool done = false;
  bool overtaken = false;

 private:
  Script& script_;
  std::string name_;
  float delay_;
  Condition start_, end_;
};

// A map controller whose queue is the lessons "A", "B", ... with the given delays.
class ScriptedController : public TutorialController {
 public:
  void Configure(Script* script, std::vector<float> delays, OrderController* orders) {
    script_ = script;
    delays_ = std::move(delays);
    _orderController = orders;
  }
  void GenerateTutorials() override {
    TutorialController::GenerateTutorials();
    lessons.clear();
    for (std::size_t i = 0; i < delays_.size(); ++i) {
      auto lesson =
          std::make_unique<ScriptedLesson>(*script_, std::string(1, static_cast<char>('A' + i)), delays_[i]);
      lessons.push_back(lesson.get());
      EnqueueTutorial(std::move(lesson));
    }
  }
  // Raw views of the lessons, valid while the controller owns them.
  std::vector<ScriptedLesson*> lessons;

 private:
  Script* script_ = nullptr;
  std::vector<float> delays_;
};

class RunnerWorld {
 public:
  explicit RunnerWorld(std::vector<float> delays)
      : world_({[this](engine::Scene& s) {
          orders_ = s.CreateRoot("Managers")->AddComponent<OrderController>();
          controller_ = s.CreateRoot("Tutorial")->AddComponent<ScriptedController>();
        }}) {
    world_->scenes().LoadSceneNow(0);
    controller_->Configure(&script, std::move(delays), orders_);
    controller_->FinishedCountChanged.Subscribe(life_, [this](std::int32_t n) { counts.push_back(n); });
  }
  ScriptedController& controller() { return *controller_; }
  OrderController& orders() { return *orders_; }
  ScriptedLesson& lesson(int i) { return *controller_->lessons[static_cast<std::size_t>(i)]; }
  const char* Current() {
    ITutorial* t = controller_->CurrentTutorial();
    return t ? t->Name() : "none";
  }
  /// Runs one frame and returns what the lessons did in it.
  std::vector<std::string> Frame() {
    script.log.clear();
    world_.Steps(1);
    return script.log;
  }
  /// Runs frames until the log is not empty; the number of the frame that did something, or -1.
  long FrameOfNextCall(int limit = 600) {
    for (int i = 0; i < limit; ++i)
      if (!Frame().empty()) return world_->time().frameCount;
    return -1;
  }
  double Time() { return world_->time().time; }
  long FrameCount() { return world_->time().frameCount; }

  Script script;
  std::vector<std::int32_t> counts;

 private:
  testing_support::TestWorld world_;
  engine::Lifetime life_;
  OrderController* orders_ = nullptr;
  ScriptedController* controller_ = nullptr;
};

using Log = std::vector<std::string>;

TEST(TutorialRunner, TheFirstLessonWaitsMoreThanItsDelayFromTheStartOfTheGame) {
  RunnerWorld w({1.0f, 1.0f});
  w.controller().Init(0);
  EXPECT_STREQ(w.Current(), "A");
  // Frame n runs at game time (n - 1) / 60: frame 61 is exactly 1 s, which is not enough.
  EXPECT_EQ(w.FrameOfNextCall(), 62);
  EXPECT_EQ(w.script.log, (Log{"start:A", "tick:A"}));
  EXPECT_TRUE(w.controller().TutorStarted());
}

struct DelayCase {
  const char* name;
  float delay;
  int framesAfterTheEnd;  // frames from the one in which A ended to the one in which B starts
};

class DelayFromTheLastEnd : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayFromTheLastEnd, TheNextLessonStartsInTheFirstFrameStrictlyPastItsDelay) {
  RunnerWorld w({0.0f, GetParam().delay});
  w.controller().Init(0);
  w.Frame();
  w.Frame();
  w.lesson(0).done = true;
  EXPECT_EQ(w.Frame(), (Log{"tick:A", "end:A"}));
  const long endFrame = w.FrameCount();
  EXPECT_DOUBLE_EQ(w.controller().TutEndedTime(), w.Time());
  EXPECT_STREQ(w.Current(), "B");
  EXPECT_FALSE(w.controller().TutorStarted());
  EXPECT_EQ(w.FrameOfNextCall(), endFrame + GetParam().framesAfterTheEnd);
  EXPECT_EQ(w.script.log, (Log{"start:B", "tick:B"}));
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayFromTheLastEnd,
                         ::testing::Values(DelayCase{"NoDelayStartsInTheNextFrame", 0.0f, 1},
                                           DelayCase{"OneSecondNeedsSixtyOneFrames", 1.0f, 61},
                                           DelayCase{"TwoAndAHalfSecondsNeed151Frames", 2.5f, 151}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialRunner, ALessonCanStartTickAndEndInOneFrame) {
  RunnerWorld w({0.0f, 0.0f});
  w.controller().Init(0);
  w.lesson(0).done = true;
  // The first frame runs at game time 0, which is not past a delay of 0 from time 0.
  EXPECT_EQ(w.FrameOfNextCall(), 2);
  EXPECT_EQ(w.script.log, (Log{"start:A", "tick:A", "end:A"}));
  EXPECT_EQ(w.counts, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(w.controller().FinishedCount(), 1);
  // The next lesson is first looked at in the next frame.
  EXPECT_STREQ(w.Current(), "B");
  EXPECT_FALSE(w.controller().TutorStarted());
}

TEST(TutorialRunner, AnEndOnlyCountsAfterAStartAndBothConditionsAreAskedEveryFrame) {
  RunnerWorld w({0.0f});
  w.controller().Init(0);
  w.lesson(0).canStart = false;
  w.lesson(0).done = true;
  for (int i = 0; i < 5; ++i) {
    w.script.conditionCalls = 0;
    EXPECT_TRUE(w.Frame().empty());
    EXPECT_EQ(w.script.conditionCalls, 2);
  }
  EXPECT_TRUE(w.counts.empty());
  w.lesson(0).canStart = true;
  EXPECT_EQ(w.Frame(), (Log{"start:A", "tick:A", "end:A"}));
  EXPECT_STREQ(w.Current(), "none");
  // Idle: nothing more is asked of anyone.
  w.script.conditionCalls = 0;
  w.Frame();
  EXPECT_EQ(w.script.conditionCalls, 0);
}

struct SkipCase {
  int finishedCount;
  Log skipped;          // the end steps run by Init, in order
  const char* current;  // the lesson taken up after the skipped ones
};

class SkippingRestoredLessons : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkippingRestoredLessons, InitEndsTheFinishedLessonsWithoutStartingThem) {
  const SkipCase& c = GetParam();
  RunnerWorld w({0.0f, 0.0f, 0.0f, 0.0f});
  w.controller().Init(c.finishedCount);
  EXPECT_EQ(w.script.log, c.skipped);
  EXPECT_STREQ(w.Current(), c.current);
  EXPECT_EQ(w.controller().FinishedCount(), c.finishedCount);
  EXPECT_TRUE(w.counts.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, SkippingRestoredLessons,
                         ::testing::Values(SkipCase{-3, {}, "A"}, SkipCase{0, {}, "A"},
                                           SkipCase{2, {"end:A", "end:B"}, "C"},
                                           SkipCase{4, {"end:A", "end:B", "end:C", "end:D"}, "none"},
                                           SkipCase{9, {"end:A", "end:B", "end:C", "end:D"}, "none"}),
                         [](const auto& info) {
                           const int n = info.param.finishedCount;
                           return (n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n)) + "Finished";
                         });

TEST(TutorialRunner, ARestoredCountGrowsFromWhereItWas) {
  RunnerWorld w({0.0f, 0.0f, 0.0f, 0.0f});
  w.controller().Init(2);
  w.lesson(2).done = true;
  w.FrameOfNextCall();
  EXPECT_EQ(w.script.log, (Log{"start:C", "tick:C", "end:C"}));
  EXPECT_EQ(w.counts, (std::vector<std::int32_t>{3}));
}

TEST(TutorialRunner, AllLessonsSkippedLeaveTheRunnerIdleForGood) {
  RunnerWorld w({0.0f, 0.0f});
  w.controller().Init(5);
  for (int i = 0; i < 120; ++i) EXPECT_TRUE(w.Frame().empty());
  EXPECT_STREQ(w.Current(), "none");
  EXPECT_TRUE(w.counts.empty());
}

TEST(TutorialRunner, OrderEventsNeverChangeTheRunner) {
  RunnerWorld w({0.0f, 0.0f});
  w.controller().Init(0);
  w.lesson(0).canStart = false;
  w.Frame();
  w.orders().OrderBegun.Raise();
  w.orders().OrderCompleted.Raise();
  EXPECT_STREQ(w.Current(), "A");
  EXPECT_FALSE(w.controller().TutorStarted());
  w.lesson(0).canStart = true;
  w.Frame();
  w.orders().OrderCompleted.Raise();
  w.orders().OrderBegun.Raise();
  EXPECT_TRUE(w.controller().TutorStarted());
  EXPECT_EQ(w.controller().FinishedCount(), 0);
  EXPECT_EQ(w.Frame(), (Log{"tick:A"}));
}

TEST(TutorialRunner, OvertakenLessonsArePassedOverWithoutAPause) {
  RunnerWorld w({1.0f, 1.0f, 1.0f});
  w.controller().Init(0);
  w.lesson(0).overtaken = true;
  w.lesson(1).overtaken = true;
  w.Frame();
  EXPECT_EQ(w.script.log, (Log{"end:A", "end:B"}));
  EXPECT_EQ(w.counts, (std::vector<std::int32_t>{1, 2}));
  EXPECT_STREQ(w.Current(), "C");
  // Nothing was shown, so the delay is still measured from the last lesson that ran (here: none).
  EXPECT_DOUBLE_EQ(w.controller().TutEndedTime(), 0.0);
  EXPECT_EQ(w.FrameOfNextCall(), 62);
  EXPECT_EQ(w.script.log, (Log{"start:C", "tick:C"}));
  // A lesson already running is never passed over: it ends by its own condition.
  w.lesson(2).overtaken = true;
  EXPECT_EQ(w.Frame(), (Log{"tick:C"}));
  w.lesson(2).done = true;
  EXPECT_EQ(w.Frame(), (Log{"tick:C", "end:C"}));
  EXPECT_EQ(w.counts, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(TutorialRunner, TheBaseControllerHasNoLessons) {
  testing_support::TestWorld world(
      {[](engine::Scene& s) { s.CreateRoot("Tutorial")->AddComponent<TutorialController>(); }});
  engine::Scene* scene = world->scenes().LoadSceneNow(0);
  auto* controller = scene->Find("Tutorial")->GetComponent<TutorialController>();
  controller->Init(0);
  world.Steps(3);
  EXPECT_EQ(controller->CurrentTutorial(), nullptr);
  EXPECT_EQ(controller->QueuedCount(), 0u);
}

TEST(NullTutorial, OnlyItsDelayIsDefined) {
  NullTutorial lesson;
  EXPECT_EQ(lesson.Delay(), 1.0f);
  EXPECT_THROW(lesson.StartCondition(), std::logic_error);
  EXPECT_THROW(lesson.EndCondition(), std::logic_error);
  EXPECT_THROW(lesson.StartTutorial(), std::logic_error);
  EXPECT_THROW(lesson.Tick(), std::logic_error);
  EXPECT_THROW(lesson.EndTutorial(), std::logic_error);
}

}  // namespace
}  // namespace game
