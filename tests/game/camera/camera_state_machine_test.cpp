// The machine's protocol and transitions on the map's real events, and its subscriptions across a map
// change: the static InputEnabled outlives the map, the callbacks do not.
#include "game/camera/camera_state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera_world.h"

namespace game::camera_test {
namespace {

// Writes "Enter X", "Tick X", "Exit X" into a shared log.
class RecordingState : public ICameraState {
 public:
  RecordingState(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}
  void Enter() override { log_.push_back(std::string("Enter ") + name_); }
  void Tick() override { log_.push_back(std::string("Tick ") + name_); }
  void Exit() override { log_.push_back(std::string("Exit ") + name_); }
  const char* Name() const override { return name_; }

 private:
  const char* name_;
  std::vector<std::string>& log_;
};

enum class Raise { OrderGenerated, OrderBegun, InputEnabledTrue, InputEnabledFalse };

struct MachineRig {
  // The machine is built after the first order is offered, so that it starts without a state.
  explicit MachineRig(CameraWorld& w) : world(w) {
    world.OfferFirstOrder();
    machinePtr =
        std::make_unique<CameraStateMachine>(owner, &world.orders(), &beginOrder, &byDefault, &panOut);
  }
  void Fire(Raise what) {
    switch (what) {
      case Raise::OrderGenerated:
        // The map's order controller raises it as it offers the next order.
        world.orders().GenerateNextOrder();
        break;
      case Raise::OrderBegun:
        world.orders().BeginOrder();
        break;
      case Raise::InputEnabledTrue:
        UIManager::InputEnabled.Raise(true);
        break;
      case Raise::InputEnabledFalse:
        UIManager::InputEnabled.Raise(false);
        break;
    }
  }
  CameraWorld& world;
  std::vector<std::string> log;
  RecordingState beginOrder{"BeginOrder", log}, byDefault{"Default", log}, panOut{"PanOut", log};
  engine::Lifetime owner;
  std::unique_ptr<CameraStateMachine> machinePtr;
  CameraStateMachine& machine() { return *machinePtr; }
};

struct TransitionCase {
  const char* name;
  std::vector<Raise> before;  // brings the machine to the state of the row
  Raise event;
  std::vector<std::string> log;  // what the event does
  const char* current;
};

class Transitions : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(Transitions, FollowTheOrderFlow) {
  const TransitionCase& c = GetParam();
  CameraWorld w(
      CameraWorldSetup().House({0.0f, 0.0f, 5.0f}).House({4.0f, 0.0f, 5.0f}).House({8.0f, 0.0f, 5.0f}));
  MachineRig rig(w);
  for (Raise r : c.before) rig.Fire(r);
  rig.log.clear();
  rig.Fire(c.event);
  EXPECT_EQ(rig.log, c.log);
  ASSERT_NE(rig.machine().CurrentState(), nullptr);
  EXPECT_STREQ(rig.machine().CurrentState()->Name(), c.current);
  EXPECT_EQ(rig.machine().IsInDefaultState(), std::string(c.current) == "Default");
}

using R = Raise;
INSTANTIATE_TEST_SUITE_P(
    Table, Transitions,
    ::testing::Values(
        TransitionCase{"NoneToPanOut", {}, R::OrderGenerated, {"Enter PanOut"}, "PanOut"},
        TransitionCase{"NoneToBeginOrder", {}, R::OrderBegun, {"Enter BeginOrder"}, "BeginOrder"},
        TransitionCase{"NoneToDefault", {}, R::InputEnabledTrue, {"Enter Default"}, "Default"},
        TransitionCase{"PanOutIsNotReentered", {R::OrderGenerated}, R::OrderGenerated, {}, "PanOut"},
        TransitionCase{"PanOutToBeginOrder",
                       {R::OrderGenerated},
                       R::OrderBegun,
                       {"Exit PanOut", "Enter BeginOrder"},
                       "BeginOrder"},
        TransitionCase{"PanOutToDefault",
                       {R::OrderGenerated},
                       R::InputEnabledTrue,
                       {"Exit PanOut", "Enter Default"},
                       "Default"},
        TransitionCase{"BeginOrderToPanOut",
                       {R::OrderBegun},
                       R::OrderGenerated,
                       {"Exit BeginOrder", "Enter PanOut"},
                       "PanOut"},
        TransitionCase{"BeginOrderStays", {R::OrderBegun}, R::OrderBegun, {}, "BeginOrder"},
        TransitionCase{"BeginOrderToDefault",
                       {R::OrderBegun},
                       R::InputEnabledTrue,
                       {"Exit BeginOrder", "Enter Default"},
                       "Default"},
        TransitionCase{"DefaultToPanOut",
                       {R::InputEnabledTrue},
                       R::OrderGenerated,
                       {"Exit Default", "Enter PanOut"},
                       "PanOut"},
        TransitionCase{"DefaultToBeginOrder",
                       {R::InputEnabledTrue},
                       R::OrderBegun,
                       {"Exit Default", "Enter BeginOrder"},
                       "BeginOrder"},
        TransitionCase{"DefaultStays", {R::InputEnabledTrue}, R::InputEnabledTrue, {}, "Default"},
        TransitionCase{
            "InputDisabledChangesNothing", {R::OrderBegun}, R::InputEnabledFalse, {}, "BeginOrder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraStateMachine, StartsWithoutAStateAndTicksOnlyTheCurrentOne) {
  CameraWorld w(CameraWorldSetup().House({0.0f, 0.0f, 5.0f}));
  MachineRig rig(w);
  EXPECT_EQ(rig.machine().CurrentState(), nullptr);
  EXPECT_FALSE(rig.machine().IsInDefaultState());
  rig.machine().Tick();
  EXPECT_TRUE(rig.log.empty());
  rig.machine().SetCameraState(&rig.byDefault);
  rig.machine().Tick();
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Enter Default", "Tick Default"}));
}

TEST(CameraStateMachine, EventsEndWithTheOwnersLifetime) {
  CameraWorld w(CameraWorldSetup().House({0.0f, 0.0f, 5.0f}));
  auto rig = std::make_unique<MachineRig>(w);
  rig->owner.End();
  rig->Fire(Raise::OrderBegun);
  rig->Fire(Raise::InputEnabledTrue);
  EXPECT_TRUE(rig->log.empty());
  EXPECT_EQ(rig->machine().CurrentState(), nullptr);
}

// The real camera rig across a map change: the controller's machine is subscribed to the static event
// for as long as its map is loaded, and the next map's raise reaches only the next map's machine.
TEST(CameraStateMachine, NothingOfAnUnloadedMapIsReachedByInputEnabled) {
  const std::size_t outside = UIManager::InputEnabled.ListenerCount();
  CameraWorld w;
  EXPECT_EQ(UIManager::InputEnabled.ListenerCount(), outside + 1);
  w.UnloadMap();
  ASSERT_EQ(w.controllerOrNull(), nullptr);
  EXPECT_EQ(UIManager::InputEnabled.ListenerCount(), outside);
  // Under the address sanitizer a callback into the old machine would fail here.
  UIManager::InputEnabled.Raise(true);
  UIManager::InputEnabled.Raise(false);

  w.LoadMap();
  EXPECT_EQ(UIManager::InputEnabled.ListenerCount(), outside + 1);
  EXPECT_STREQ(w.StateName(), "PanOutCameraState");
  UIManager::InputEnabled.Raise(true);
  EXPECT_STREQ(w.StateName(), "DefaultCameraState");
}

}  // namespace
}  // namespace game::camera_test
