// Buttons: what counts as a click, what a click calls, and how the scene names it.
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/scene_reader.h"
#include "engine/input/input_system.h"
#include "engine/register_engine_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;
using Calls = std::vector<std::string>;
// Names the operations called, in order. Each fixture's SetUp clears it.
Calls gCalls;

// Logs under its object's name, so two counters can be told apart in the list of calls.
class Counter : public Component {
 public:
  void Increment() { gCalls.push_back(object().name() + ".Increment"); }
};

// Destroys another object at once when its operation is called.
class Wrecker : public Component {
 public:
  Object* victim = nullptr;
  void Wreck() {
    gCalls.push_back(object().name() + ".Wreck");
    if (victim) world().DestroyNow(*victim);
  }
};

// Built once, on first use, and shared by the worlds of this file, which take its address; being
// static, it outlives them. Operations are registered under the names that button actions use.
ComponentRegistry& Registry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    r.Register<Counter>("Counter").Operation("Increment", &Counter::Increment);
    r.Register<Wrecker>("Wrecker").Operation("Wreck", &Wrecker::Wreck);
    return r;
  }();
  return registry;
}

// An action holds the target object, the component type on it and the operation's name; the last
// two must match names in Registry().
ButtonAction Action(Object* target, const char* type, const char* operation) {
  return {{target, type}, operation};
}

// A 200 x 100 button in the middle of the screen whose click calls "first" and then "second".
class ButtonClick : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    // The builder runs during LoadSceneNow, not here, so button_, first_ and second_ are filled in
    // only after the load below. That is why the actions are set last.
    world_ = std::make_unique<TestWorld>(std::vector<TestWorld::Build>{[this](Scene& s) {
                                           Object* canvas = s.CreateRoot("canvas");
                                           canvas->AddComponent<Canvas>();
                                           Object* b = canvas->CreateChild("button");
                                           b->AddComponent<UIRect>()->SetSizeDelta({200, 100});
                                           b->AddComponent<Image>();
                                           button_ = b->AddComponent<Button>();
                                           first_ = s.CreateRoot("first");
                                           first_->AddComponent<Counter>();
                                           second_ = s.CreateRoot("second");
                                           second_->AddComponent<Counter>();
                                         }},
                                         &Registry());
    (*world_)->scenes().LoadSceneNow(0);
    button_->SetOnClick({Action(first_, "Counter", "Increment"), Action(second_, "Counter", "Increment")});
  }

  // One frame per point: press at the first, move through the middle ones, release at the last.
  void Gesture(const std::vector<Vec2>& points) {
    InputSystem& input = (*world_)->input();
    input.PointerDown(0, points.front());
    world_->Steps(1);
    // Covers the points between the first and the last. With two points it does nothing, and the
    // gesture is a press and a release one frame apart.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      input.PointerMove(0, points[i]);
      world_->Steps(1);
    }
    input.PointerUp(0, points.back());
    world_->Steps(1);
  }

  std::unique_ptr<TestWorld> world_;
  Button* button_ = nullptr;
  Object* first_ = nullptr;
  Object* second_ = nullptr;
};

TEST_F(ButtonClick, PressAndReleaseInsideTheButtonCallsEachOperationInOrder) {
  struct Case {
    const char* what;
    std::vector<Vec2> gesture;
    bool clicks;
  };
  // Centred on (360, 640), the button covers x from 260 to 460 and y from 590 to 690. The corner
  // (460, 690) therefore still counts as inside, while (470, 640) is 10 past the edge. Where the
  // press began and where it ended decide; the path between them does not.
  const Case cases[] = {
      {"tap", {{360, 640}, {360, 640}}, true},
      {"released at the edge", {{360, 640}, {460, 690}}, true},
      {"released outside", {{360, 640}, {470, 640}}, false},
      {"dragged out and back", {{360, 640}, {600, 900}, {300, 620}}, true},
      {"pressed outside, released inside", {{100, 100}, {360, 640}}, false},
  };
  for (const Case& c : cases) {
    // Builds a new world for each case, so no press or hover state carries over from the one
    // before, and empties gCalls.
    SetUp();
    Gesture(c.gesture);
    EXPECT_EQ(gCalls, c.clicks ? (Calls{"first.Increment", "second.Increment"}) : Calls{}) << c.what;
  }
}

TEST_F(ButtonClick, ANonInteractableButtonTakesThePressButCallsNothing) {
  button_->SetInteractable(false);
  Gesture({{360, 640}, {360, 640}});
  EXPECT_EQ(gCalls, Calls{});
  // The same gesture clicks again, which shows that the refused press left nothing behind.
  button_->SetInteractable(true);
  Gesture({{360, 640}, {360, 640}});
  EXPECT_EQ(gCalls, (Calls{"first.Increment", "second.Increment"}));
}

TEST_F(ButtonClick, ACancelledPressNeverClicksAndTheNextPressDoes) {
  InputSystem& input = (*world_)->input();
  input.PointerDown(0, {360, 640});
  world_->Steps(1);
  // The press ends without a release, so there is no click although the pointer never left the
  // button.
  input.PointerCancel(0);
  world_->Steps(1);
  EXPECT_EQ(gCalls, Calls{}) << "the pointer was inside the button when the system took it";
  Gesture({{360, 640}, {360, 640}});
  EXPECT_EQ(gCalls, (Calls{"first.Increment", "second.Increment"}));
}

TEST_F(ButtonClick, ATargetThatIsGoneIsSkipped) {
  (*world_)->DestroyNow(*first_);
  // The action for "first" finds no target and is passed over; it must not stop the ones after it.
  Gesture({{360, 640}, {360, 640}});
  EXPECT_EQ(gCalls, (Calls{"second.Increment"}));
}

TEST_F(ButtonClick, AnOperationMayDestroyTheButtonItself) {
  // The wrecker sits on a root of its own, so it survives destroying the button from inside its
  // operation.
  Object* wrecker = button_->object().scene()->CreateRoot("wrecker");
  wrecker->AddComponent<Wrecker>()->victim = &button_->object();
  // The button, which was given this list, is destroyed by the first action, and the second must
  // still be called. The click therefore can't depend on the button being alive while it goes
  // through the actions.
  button_->SetOnClick({Action(wrecker, "Wrecker", "Wreck"), Action(second_, "Counter", "Increment")});
  Gesture({{360, 640}, {360, 640}});
  EXPECT_EQ(gCalls, (Calls{"wrecker.Wreck", "second.Increment"}));
  // The same spot now holds nothing to press, so the count stays at the two calls from before.
  Gesture({{360, 640}, {360, 640}});
  EXPECT_EQ(gCalls.size(), 2u) << "the button is gone";
}

// The scene names the button's actions by object path, component type and operation.
class ButtonScene : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  // Only the operation name varies, so both tests read the same scene. In nlohmann initializer
  // lists, pairs that begin with a string become an object and other lists an array, so the
  // nesting of the braces decides the shape.
  static Json Doc(const char* operation) {
    return Json{{"objects",
                 {{{"name", "counter"}, {"components", {{{"type", "Counter"}}}}},
                  {{"name", "canvas"},
                   {"components", {{{"type", "Canvas"}}}},
                   {"children",
                    {{{"name", "ok"},
                      {"components",
                       {{{"type", "UIRect"}, {"sizeDelta", {120, 60}}},
                        {{"type", "Image"}},
                        {{"type", "Button"},
                         {"onClick",
                          {{{"target", {{"object", "counter"}, {"component", "Counter"}}},
                            {"operation", operation}}}}}}}}}}}}}};
  }
};

TEST_F(ButtonScene, AClickCallsTheOperationNamedInTheScene) {
  // The builder needs the world, which does not exist until the constructor below returns. The
  // pointer is captured by reference and set before the load, when the builder first runs.
  TestWorld* tw = nullptr;
  TestWorld w({[&](Scene& s) { ReadScene(tw->world(), Doc("Increment"), "menu.json", s); }}, &Registry());
  tw = &w;
  w->scenes().LoadSceneNow(0);
  Object* ok = w->scenes().GetSceneByBuildIndex(0)->Find("canvas/ok");
  ASSERT_NE(ok, nullptr);
  // Asks for the centre on screen instead of fixing a point, so the test does not depend on the
  // layout; the result is empty when there is no rectangle.
  std::optional<Vec2> at = ScreenRectCenter(*ok);
  ASSERT_TRUE(at);
  w->input().PointerDown(0, *at);
  // Press and release arrive before the same frame, and this quick tap must still count as a
  // click.
  w->input().PointerUp(0, *at);
  w.Steps(1);
  EXPECT_EQ(gCalls, (Calls{"counter.Increment"}));
}

TEST_F(ButtonScene, AnOperationTheTargetTypeDoesNotRegisterIsRefusedByName) {
  TestWorld* tw = nullptr;
  TestWorld w({[&](Scene& s) { ReadScene(tw->world(), Doc("Explode"), "menu.json", s); }}, &Registry());
  tw = &w;
  try {
    // The name is checked while the scene is read, so the error comes out of the load and not out
    // of a later click.
    w->scenes().LoadSceneNow(0);
    FAIL() << "the scene was read";
  } catch (const SceneDataError& e) {
    std::string message = e.what();
    // The message has to lead to the mistake: the file, the field, and the type and operation that
    // do not match.
    EXPECT_NE(message.find("menu.json"), std::string::npos) << message;
    EXPECT_NE(message.find("onClick"), std::string::npos) << message;
    EXPECT_NE(message.find("'Counter' has no operation 'Explode'"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace engine
