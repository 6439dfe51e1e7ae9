// Press, drag and release sequences, delivered to UI elements (no physics involved).
#include <gtest/gtest.h>

#include <utility>

#include "engine/input/input_system.h"
#include "engine/input/pointer_log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace engine {
namespace {

using input_test::PointerLog;
using testing_support::TestWorld;
using Log = std::vector<std::string>;

// The screen (720 x 1280) split into a left and a right half, each an image with a logging handler.
class PointerEvents : public ::testing::Test {
 protected:
  // Builds a new world each time it runs. One test calls it again for every case, so it must
  // replace all that an earlier run left in world_, left_ and right_.
  void SetUp() override {
    world_ = std::make_unique<TestWorld>(std::vector<TestWorld::Build>{[this](Scene& s) {
      Object* ui = s.CreateRoot("ui");
      ui->AddComponent<Canvas>();
      left_ = Half(*ui, "left", 0.0f);
      right_ = Half(*ui, "right", 0.5f);
    }});
    (*world_)->scenes().LoadSceneNow(0);
  }

  // With a size delta of zero the rect is exactly the area between its anchors: x0 = 0.5 covers x
  // from 360 to 720 at full height. The image gives the pointer something to hit, and the log
  // beside it on the same object receives the events.
  PointerLog* Half(Object& parent, const std::string& name, float x0) {
    Object* o = parent.CreateChild(name);
    auto* rect = o->AddComponent<UIRect>();
    rect->SetAnchorMin({x0, 0.0f});
    rect->SetAnchorMax({x0 + 0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    o->AddComponent<Image>();
    return o->AddComponent<PointerLog>(name, &log_);
  }

  InputSystem& input() { return (*world_)->input(); }
  void Step() { world_->Steps(1); }
  // Hands over the log and leaves it empty, so each expectation covers just the events since the
  // previous Take.
  Log Take() { return std::exchange(log_, {}); }

  std::unique_ptr<TestWorld> world_;
  PointerLog* left_ = nullptr;
  PointerLog* right_ = nullptr;
  Log log_;
};

// Input calls only queue events; Step delivers them. Moving 5 px stays under the 8 px threshold
// and 12 px passes it. From then on each delta counts from the last position delivered, so
// (112,600) to (115,604) gives 3,4.
TEST_F(PointerEvents, PressDragAndReleaseWithPerEventDeltas) {
  input().PointerDown(0, {100, 600});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600"}));
  input().PointerMove(0, {105, 600});
  Step();
  EXPECT_EQ(Take(), Log{}) << "below the drag threshold nothing is delivered";
  input().PointerMove(0, {112, 600});
  Step();
  // The first drag step carries the whole way from the press.
  EXPECT_EQ(Take(), (Log{"left begin 12,0", "left drag 12,0"}));
  input().PointerMove(0, {115, 604});
  input().PointerMove(0, {115, 604});  // no movement, no event
  Step();
  EXPECT_EQ(Take(), (Log{"left drag 3,4"}));
  EXPECT_EQ(left_->last.pressPosition, Vec2(100, 600));
  EXPECT_EQ(left_->last.position, Vec2(115, 604));
  input().PointerUp(0, {115, 604});
  Step();
  EXPECT_EQ(Take(), (Log{"left up 115,604"}));
  // The release is at the position of the last move, so no way is left to report.
  EXPECT_EQ(left_->last.delta, Vec2(0, 0));
  EXPECT_EQ(input().touchCount(), 0);
}

// The threshold is 8 times the pixel ratio in screen pixels, measured in a straight line, and
// reaching it exactly is enough: at ratio 2, 15.9 px is still a press and 16 px is a drag.
TEST_F(PointerEvents, DragBeginsOnceThePointerIsEightDpAwayFromItsPress) {
  struct Case {
    float pixelRatio;
    Vec2 offset;
    bool drags;
  };
  const Case cases[] = {
      {1.0f, {7.9f, 0.0f}, false}, {1.0f, {8.0f, 0.0f}, true},    {1.0f, {0.0f, -8.0f}, true},
      {1.0f, {6.0f, 5.5f}, true},  {1.0f, {5.5f, 5.5f}, false},   // 8.1 and 7.8 px along a diagonal
      {2.0f, {15.9f, 0.0f}, false}, {2.0f, {16.0f, 0.0f}, true},  // a finger's wobble on a phone
      {3.0f, {0.0f, 23.9f}, false}, {3.0f, {0.0f, 24.0f}, true},
  };
  for (const Case& c : cases) {
    // A new world per case, because the previous case ends with its pointer still down.
    SetUp();
    (*world_)->SetScreenSize(720, 1280, c.pixelRatio);
    Vec2 press(200, 600);
    input().PointerDown(0, press);
    input().PointerMove(0, press + c.offset);
    Step();
    // The press is logged in every case; the drag lines are added only when the threshold is
    // reached, and both carry the full offset from the press.
    Log expected{"left down 200,600"};
    if (c.drags) {
      expected.push_back("left begin " + input_test::Fmt(c.offset));
      expected.push_back("left drag " + input_test::Fmt(c.offset));
    }
    EXPECT_EQ(Take(), expected) << "ratio " << c.pixelRatio << " offset " << input_test::Fmt(c.offset);
  }
}

// The cancel carries 133,600, the last move before it. The events at 160,600 and the second cancel
// find no open gesture and add nothing.
TEST_F(PointerEvents, ACancelEndsTheGestureOnceAtTheLastPositionSeen) {
  input().PointerDown(0, {100, 600});
  input().PointerMove(0, {130, 600});
  input().PointerMove(0, {133, 600});
  Step();
  input().PointerCancel(0);
  input().PointerMove(0, {160, 600});  // the pointer is gone: later events of it are dropped
  input().PointerUp(0, {160, 600});
  input().PointerCancel(0);
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600", "left begin 30,0", "left drag 30,0", "left drag 3,0",
                         "left cancel 133,600"}));
  EXPECT_EQ(input().touchCount(), 0);
}

// Queued events are handled in order, so the cancel ends pointers 1 and 2 but not pointer 3, which
// went down after it in the same frame. That leaves pointer 3 as the only touch, at index 0.
TEST_F(PointerEvents, CancellingEveryPointerEndsEachGestureAndLeavesNoTouch) {
  input().PointerDown(1, {100, 600});
  input().PointerDown(2, {600, 600});
  Step();
  input().CancelAllPointers();
  input().PointerDown(3, {600, 700});  // pressed after the focus came back
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600 #1", "right down 600,600 #2", "left cancel 100,600 #1",
                         "right cancel 600,600 #2", "right down 600,700 #3"}));
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).id, 3);
}

// The object hit by the press keeps the gesture. x = 600 lies in the right half, yet the drag of
// 500 px and the release both go to the left one.
TEST_F(PointerEvents, ReleaseOffTheObjectStillReachesTheObjectThatTookThePress) {
  input().PointerDown(0, {100, 600});
  Step();
  input().PointerMove(0, {600, 600});
  Step();
  input().PointerUp(0, {600, 600});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600", "left begin 500,0", "left drag 500,0", "left up 600,600"}));
}

// No move was sent between press and release. The 30 px between them still count as a drag,
// delivered before the release so that the handler sees the full movement.
TEST_F(PointerEvents, ReleaseAwayFromTheLastMoveDragsThereFirst) {
  input().PointerDown(0, {100, 600});
  input().PointerUp(0, {130, 600});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600", "left begin 30,0", "left drag 30,0", "left up 130,600"}));
}

TEST_F(PointerEvents, TwoPointersEachReachTheirOwnObjectAndCountAsTouches) {
  input().PointerDown(1, {100, 600});
  Step();
  EXPECT_EQ(input().touchCount(), 1);
  input().PointerDown(2, {600, 600});
  input().PointerMove(1, {105, 600});
  input().PointerMove(1, {106, 602});
  Step();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).id, 1);
  EXPECT_EQ(input().GetTouch(0).position, Vec2(106, 602));
  // The touch delta adds up both moves of the frame: (5,0) and (1,2) make (6,2). That is about 6.3
  // px from the press, below the drag threshold, so pointer 1 never logs a drag although its touch
  // has moved.
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(6, 2));
  EXPECT_EQ(input().GetTouch(1).id, 2);
  EXPECT_EQ(input().GetTouch(1).deltaPosition, Vec2(0, 0))
      << "a touch that went down this frame has not moved";
  Step();
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(0, 0)) << "deltas are per frame";
  input().PointerMove(2, {590, 610});
  Step();
  EXPECT_EQ(input().GetTouch(1).deltaPosition, Vec2(-10, 10));
  input().PointerUp(1, {106, 602});
  Step();
  ASSERT_EQ(input().touchCount(), 1);
  // Touches are packed in order of their presses: once pointer 1 is released, pointer 2 moves down
  // from index 1 to index 0.
  EXPECT_EQ(input().GetTouch(0).id, 2);
  // Pointer 0 is a valid pointer too, so an id of 0 alone does not prove that there is no touch;
  // touchCount does.
  EXPECT_EQ(input().GetTouch(1).id, 0) << "an index past the touches reads as no touch";
  input().PointerUp(2, {590, 610});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600 #1", "right down 600,600 #2", "right begin -10,10 #2",
                         "right drag -10,10 #2", "left up 106,602 #1", "right up 590,610 #2"}));
}

// Wheel movements within a frame are summed, 1.5 - 0.5 = 1.0, and the sum starts again from zero
// at the next step.
TEST_F(PointerEvents, ScrollIsTheWheelMovementOfThisFrameOnly) {
  input().Scroll(1.5f);
  input().Scroll(-0.5f);
  Step();
  EXPECT_FLOAT_EQ(input().scrollDelta(), 1.0f);
  Step();
  EXPECT_FLOAT_EQ(input().scrollDelta(), 0.0f);
}

TEST_F(PointerEvents, EventsRaisedDuringTheInputStepWaitForTheNextFrame) {
  // The handler queues a release while the press is being delivered. It has to wait, so the touch
  // still counts after the first step and the release arrives in the second.
  left_->after = [this](const std::string& step) {
    if (step == "down") input().PointerUp(0, {100, 600});
  };
  input().PointerDown(0, {100, 600});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600"}));
  EXPECT_EQ(input().touchCount(), 1);
  Step();
  EXPECT_EQ(Take(), (Log{"left up 100,600"}));
}

TEST_F(PointerEvents, ASecondPressOfAPointerThatIsDownFinishesTheFirst) {
  // The front-end lost a release (a window that lost focus): the first press must not stay open.
  input().PointerDown(0, {100, 600});
  Step();
  // A second press with the same id first releases the left half at the pointer's last known
  // position, 100,600, and then presses the right half. One touch remains, not two.
  input().PointerDown(0, {600, 600});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600", "left up 100,600", "right down 600,600"}));
  EXPECT_EQ(input().touchCount(), 1);
}

// The icon is hit but handles nothing, so the press goes up to its parent, the panel. There both
// enabled logs receive it in the order they were added, and the disabled one is passed over.
TEST_F(PointerEvents, EveryActiveHandlerOfTheNearestHandlingAncestorGetsTheEvent) {
  // The panel is the last child of the canvas, so it lies above both halves.
  Object* panel = left_->object().parent()->CreateChild("panel");
  panel->AddComponent<PointerLog>("panel1", &log_);
  panel->AddComponent<PointerLog>("panel2", &log_)->SetEnabled(false);
  panel->AddComponent<PointerLog>("panel3", &log_);
  Object* icon = panel->CreateChild("icon");  // an image without a handler of its own
  auto* rect = icon->AddComponent<UIRect>();
  rect->SetAnchoredPosition({0, 0});
  icon->AddComponent<Image>();
  input().PointerDown(0, {360, 640});
  Step();
  EXPECT_EQ(Take(), (Log{"panel1 down 360,640", "panel3 down 360,640"}));
}

// Handlers may be destroyed at any point of a drag; what is gone is never called.
TEST_F(PointerEvents, HandlerDestroyedBetweenFramesIsNotCalledAgain) {
  // Both logs sit on one object and are called in the order they were added. When one of them is
  // destroyed, the gesture goes on for the other: the last drag and the release reach only left.
  auto* second = left_->object().AddComponent<PointerLog>("second", &log_);
  input().PointerDown(0, {100, 600});
  input().PointerMove(0, {120, 600});
  Step();
  (*world_)->DestroyNow(*second);
  input().PointerMove(0, {130, 600});
  input().PointerUp(0, {130, 600});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600", "second down 100,600", "left begin 20,0", "second begin 20,0",
                         "left drag 20,0", "second drag 20,0", "left drag 10,0", "left up 130,600"}));
}

TEST_F(PointerEvents, HandlerDestroyedByAnotherDuringAnEventMissesIt) {
  auto* second = left_->object().AddComponent<PointerLog>("second", &log_);
  // The first handler destroys the second while the begin event is going round. The second is next
  // in line for that same event and must already be left out.
  left_->after = [&](const std::string& step) {
    if (step == "begin") (*world_)->DestroyNow(*second);
  };
  input().PointerDown(0, {100, 600});
  Step();
  input().PointerMove(0, {120, 600});
  input().PointerUp(0, {120, 600});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600", "second down 100,600", "left begin 20,0", "left drag 20,0",
                         "left up 120,600"}));
}

TEST_F(PointerEvents, PressedObjectDestroyedMidDragGetsNoFurtherEvents) {
  left_->after = [&](const std::string& step) {
    // Destroy waits for the end of the frame, unlike DestroyNow, so the drag that follows begin in
    // the same step is still delivered.
    if (step == "begin") (*world_)->Destroy(left_->object());  // gone at the end of this frame
  };
  input().PointerDown(0, {100, 600});
  input().PointerMove(0, {120, 600});
  Step();
  EXPECT_EQ(Take(), (Log{"left down 100,600", "left begin 20,0", "left drag 20,0"}));
  // The gesture's object is gone, and x = 600 is over the right half, which never took the press.
  // The release therefore reaches no handler, but it still ends the touch.
  input().PointerMove(0, {600, 600});
  input().PointerUp(0, {600, 600});
  Step();
  EXPECT_EQ(Take(), Log{}) << "nor does the object now under the pointer get the release";
  EXPECT_EQ(input().touchCount(), 0);
}

}  // namespace
}  // namespace engine
