// The mode buttons with their tweens, the caption panel, the hovering sign, the building's pulse and
// the debug text.
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "game/economy/money_stats.h"
#include "game/network/interaction_controller.h"
#include "game/ui/debug_text_displayer.h"
#include "game/ui/interaction_mode_switch_button.h"
#include "game/ui/scale_blob.h"
#include "game/ui/sign_hover.h"
#include "game/ui/tutorial_text_panel.h"
#include "ui_world.h"

namespace game {
namespace {

using ui_test::Json;
using ui_test::Obj;
using ui_test::UiMapOptions;
using ui_test::UiWorld;

// A mode panel, closed, with a holder per mode: "Modes/<Name>/Bg" and "Modes/<Name>/Button".
Json ModePanel() {
  // Each holder is the parent of its own Bg and Button, and `_bg` is a path from the root, so the
  // names in this list also fix the paths that the fixture's helpers look up.
  Json holders = Json::array();
  for (auto [name, mode] : std::vector<std::pair<std::string, int>>{{"Yellow", 0}, {"Blue", 1}, {"Saw", 3}}) {
    const std::string holder = "Modes/" + name;
    holders.push_back(Obj(name, Json::array(),
                          {Obj("Bg"), Obj("Button", {{{"type", "InteractionModeSwitchButton"},
                                                      {"_interactionController", "Input"},
                                                      {"_interactionMode", mode},
                                                      {"_bg", holder + "/Bg"}}})}));
  }
  return Obj("Modes", Json::array(), holders, false);
}

// The world starts with the panel closed, so each test opens it itself and decides which mode the
// router holds at that moment. Members are destroyed in reverse order: `w` goes first, while
// `life` and `switches` still exist, so a switch raised during the world's teardown would still
// find a live vector.
class ModeButtonsTest : public ::testing::Test {
 protected:
  ModeButtonsTest() : w(Options()) { w.LoadAndSetUp(); }
  static UiMapOptions Options() {
    UiMapOptions o;
    o.extraRoots = {Obj("Input", {{{"type", "InteractionController"}}}), ModePanel()};
    return o;
  }
  InteractionModeSwitchButton& button(const std::string& name) {
    return *w.Find("Modes/" + name + "/Button").GetComponent<InteractionModeSwitchButton>();
  }
  engine::Vec3 holderScale(const std::string& name) {
    return w.Find("Modes/" + name).transform().localScale();
  }
  bool bgOn(const std::string& name) { return w.Find("Modes/" + name + "/Bg").activeSelf(); }
  InteractionController& router() { return *w.Find("Input").GetComponent<InteractionController>(); }
  /// Records every mode switch while the test runs.
  std::vector<InteractionMode> switches;
  engine::Lifetime life;
  // The event belongs to the class, not to one controller. Tests subscribe after the panel has
  // opened and settled, so `switches` holds only what their own presses cause.
  void WatchSwitches() {
    InteractionController::InteractionModeSwitched.Subscribe(
        life, [this](InteractionMode m) { switches.push_back(m); });
  }

  UiWorld w;
};

void ExpectScale(engine::Vec3 actual, engine::Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST_F(ModeButtonsTest, OpeningThePanelLightsOnlyTheSelectedModeAndGrowsItsHolder) {
  // The mode is set while the panel is still closed, so the highlight checked below must come from
  // what the buttons read on opening.
  router().SetInteractionMode(InteractionMode::TreeCut);
  w.Find("Modes").SetActive(true);
  EXPECT_TRUE(button("Saw").isActive());
  EXPECT_FALSE(button("Yellow").isActive());
  EXPECT_FALSE(button("Blue").isActive());
  EXPECT_TRUE(bgOn("Saw"));
  EXPECT_FALSE(bgOn("Yellow"));
  EXPECT_FALSE(bgOn("Blue"));
  // Only the selected button starts a tween; the unselected ones must not start one towards the
  // size they already have.
  EXPECT_EQ(w.world().tweens().Count(), 1u);
  // Three frames at 60 a second are 0.05 s, half of the 0.1 s growth, so the scale must lie
  // strictly between 1 and 1.2.
  w.Steps(3);
  EXPECT_GT(holderScale("Saw").x, 1.0f);
  EXPECT_LT(holderScale("Saw").x, 1.2f);
  w.Steps(4);  // 0.1 s has passed
  ExpectScale(holderScale("Saw"), {1.2f, 1.2f, 1.0f}, "selected");
  ExpectScale(holderScale("Yellow"), {1.0f, 1.0f, 1.0f}, "unselected");
  EXPECT_EQ(w.world().tweens().Count(), 0u);
}

TEST_F(ModeButtonsTest, PressingTheSelectedButtonDoesNothing) {
  w.Find("Modes").SetActive(true);
  // Ten frames, about 0.17 s, let the opening growth finish; a tween counted after the press could
  // then only come from the press.
  w.Steps(10);
  WatchSwitches();
  button("Yellow").SwitchMode();
  EXPECT_TRUE(switches.empty());
  EXPECT_EQ(w.world().tweens().Count(), 0u);
  EXPECT_TRUE(button("Yellow").isActive());
}

TEST_F(ModeButtonsTest, SwitchingSelectsTheNewModeAndTheOtherButtonIsSwitchedOff) {
  w.Find("Modes").SetActive(true);
  w.Steps(10);
  WatchSwitches();
  // What the chainsaw button's click does.
  button("Saw").SwitchMode();
  button("Yellow").SwitchOff();
  button("Blue").SwitchOff();
  // Comparing the whole list also shows that the two SwitchOff calls raise no switch of their own.
  EXPECT_EQ(switches, std::vector<InteractionMode>{InteractionMode::TreeCut});
  EXPECT_EQ(router().CurrentMode(), InteractionMode::TreeCut);
  EXPECT_TRUE(bgOn("Saw"));
  EXPECT_FALSE(bgOn("Yellow"));
  EXPECT_EQ(w.world().tweens().Count(), 2u) << "the saw grows, the yellow shrinks, the blue is left";
  // Six frames would be exactly 0.1 s; the seventh makes sure both tweens have reached their ends
  // despite rounding.
  w.Steps(7);
  ExpectScale(holderScale("Saw"), {1.2f, 1.2f, 1.0f}, "saw");
  ExpectScale(holderScale("Yellow"), {1.0f, 1.0f, 1.0f}, "yellow");
}

TEST_F(ModeButtonsTest, SwitchOffOnAnUnselectedButtonDoesNothing) {
  w.Find("Modes").SetActive(true);
  w.Steps(10);
  // The background is lit by hand as a marker: if SwitchOff did its work on an unselected button,
  // it would put this out, so finding it still on shows that the call returned early.
  w.Find("Modes/Blue/Bg").SetActive(true);
  button("Blue").SwitchOff();
  EXPECT_TRUE(bgOn("Blue"));
  EXPECT_EQ(w.world().tweens().Count(), 0u);
}

// The router's mode changed elsewhere is read again only when the panel is shown again.
TEST_F(ModeButtonsTest, TheHighlightIsReadAgainWhenThePanelReopens) {
  w.Find("Modes").SetActive(true);
  router().SetInteractionMode(InteractionMode::BluePolePlant);
  EXPECT_TRUE(button("Yellow").isActive());
  w.Find("Modes").SetActive(false);
  w.Find("Modes").SetActive(true);
  EXPECT_TRUE(button("Blue").isActive());
  EXPECT_FALSE(button("Yellow").isActive());
}

TEST_F(ModeButtonsTest, ADestroyedButtonStopsItsTweens) {
  w.Find("Modes").SetActive(true);
  ASSERT_EQ(w.world().tweens().Count(), 1u);
  // Only the button is destroyed. The holder it was scaling is its parent and survives, so its
  // scale can still be read afterwards.
  w.world().DestroyNow(w.Find("Modes/Yellow/Button"));
  EXPECT_EQ(w.world().tweens().Count(), 0u);
  w.Steps(10);
  // An undisturbed growth would have reached 1.2 within these ten frames; the 0.001 margin keeps a
  // finished tween from passing as a stopped one through rounding.
  EXPECT_LT(holderScale("Yellow").x, 1.2f - 1e-3f) << "left where it was";
}

// Two captions that differ in what their panel holds: Caption's has a text child to write into,
// while Bare's has none and is already inactive in the map.
Json CaptionRoots() {
  return {Obj("Caption", {{{"type", "TutorialTextPanel"}, {"_panel", "Caption/Panel"}}},
              {Obj("Panel", Json::array(), {ui_test::TextObj("Line")})}),
          Obj("Bare", {{{"type", "TutorialTextPanel"}, {"_panel", "Bare/Panel"}}},
              {Obj("Panel", Json::array(), Json::array(), false)})};
}

TEST(CaptionPanel, StartsHiddenShowsTheCaptionAndHidesIt) {
  UiMapOptions o;
  o.extraRoots = CaptionRoots();
  UiWorld w(o);
  w.Load();
  auto& caption = *w.Find("Caption").GetComponent<TutorialTextPanel>();
  EXPECT_FALSE(w.Find("Caption/Panel").activeSelf());
  caption.ShowText("Swipe to look around");
  EXPECT_TRUE(w.Find("Caption/Panel").activeSelf());
  EXPECT_EQ(w.Text("Caption/Panel/Line"), "Swipe to look around");
  caption.HideText();
  EXPECT_FALSE(w.Find("Caption/Panel").activeSelf());
}

TEST(CaptionPanel, WithoutATextWidgetThePanelStaysHidden) {
  UiMapOptions o;
  o.extraRoots = CaptionRoots();
  UiWorld w(o);
  w.Load();
  w.Find("Bare").GetComponent<TutorialTextPanel>()->ShowText("Select the chainsaw");
  EXPECT_FALSE(w.Find("Bare/Panel").activeSelf());
}

// Range 0.5 from Y 0, speed 20 (a twentieth of the rest of the swing per second at 60 frames per
// second... per frame: 20 x 0.05 / 60), and a straight curve: the sign first rises towards 0.5.
TEST(SignHover, SwingsUpThenDownTurningNearEachEnd) {
  UiMapOptions o;
  // With both tangents at 1 the curve returns its input, so the sign's height can be worked out
  // directly from the curve point.
  Json line = {{"keys",
                {{{"time", 0}, {"value", 0}, {"inTangent", 1}, {"outTangent", 1}},
                 {{"time", 1}, {"value", 1}, {"inTangent", 1}, {"outTangent", 1}}}}};
  o.extraRoots = {Obj("Sign", {{{"type", "SignHover"}, {"_range", 0.5}, {"_speed", 20}, {"_curve", line}}})};
  UiWorld w(o);
  w.Load();
  auto& sign = *w.Find("Sign").GetComponent<SignHover>();
  auto y = [&] { return w.Find("Sign").transform().localPosition().y; };
  EXPECT_FLOAT_EQ(sign.goalPosition().y, 0.5f);
  EXPECT_TRUE(sign.isGoingUp());
  EXPECT_FLOAT_EQ(sign.curvePoint(), 0.2f);

  w.Steps(1);
  // The curve point starts at 0.2 and covers 1/60 of the remaining 0.8 in the first frame: 0.2 +
  // 0.0133 = 0.2133, which puts the sign at 0.5 x 0.2133 = 0.1067.
  const float point = 0.2f + 0.8f * (20 * 0.05f / 60.0f);
  EXPECT_NEAR(sign.curvePoint(), point, 1e-5);
  EXPECT_NEAR(y(), 0.5f * point, 1e-4);

  std::vector<float> turnedAt;
  float goal = sign.goalPosition().y;
  // The limit of 600 frames, ten seconds, ends the loop even if the sign never turns; the list
  // compared at the end is then too short and the test fails.
  for (int frame = 0; frame < 600 && turnedAt.size() < 2; ++frame) {
    w.Steps(1);
    // A changed goal is the sign of a turn. `goal` still holds the old one here, so the height is
    // checked against the end just approached, and that end is what gets recorded before `goal` is
    // renewed.
    if (sign.goalPosition().y != goal) {
      EXPECT_NEAR(y(), goal, 0.1f + 1e-6f) << "turned only close to its goal";
      EXPECT_FLOAT_EQ(sign.curvePoint(), 0.2f) << "each turn restarts the curve";
      turnedAt.push_back(goal);
      goal = sign.goalPosition().y;
    } else {
      // Together with the check in the other branch this pins the turn to the first frame that
      // comes within 0.1 of the goal, neither earlier nor later.
      EXPECT_GT(std::abs(y() - goal), 0.1f);
    }
  }
  EXPECT_EQ(turnedAt, (std::vector<float>{0.5f, -0.5f}));
}

TEST(ScaleBlob, PunchesFromItsStartingScaleAndComesBackToIt) {
  UiMapOptions o;
  // The object starts at scale 2, not 1, so that returning to the starting scale cannot be
  // mistaken for a reset to 1.
  o.extraRoots = {{{"name", "Blobbed"},
                   {"scale", {2, 2, 2}},
                   {"components", {{{"type", "ScaleBlob"}, {"_transformToBlob", "Blobbed"}}}}}};
  UiWorld w(o);
  w.Load();
  auto& blob = *w.Find("Blobbed").GetComponent<ScaleBlob>();
  ExpectScale(blob.PunchVector(), {2.2f, 2.2f, 2.2f}, "punch");
  blob.Blob();
  ASSERT_TRUE(w.world().tweens().IsPlaying(blob.lastTween()));
  // Ten frames are about 0.17 s, well inside the punch; with the 45 that follow, 55 frames make
  // about 0.92 s.
  w.Steps(10);
  EXPECT_NE(w.Find("Blobbed").transform().localScale().x, 2.0f);
  w.Steps(45);  // past 0.8 s
  EXPECT_FALSE(w.world().tweens().IsPlaying(blob.lastTween()));
  ExpectScale(w.Find("Blobbed").transform().localScale(), {2.0f, 2.0f, 2.0f}, "after");
}

TEST(ScaleBlob, ABuildingPulsesWhenPoweredInPlayOnly) {
  UiWorld w({.houses = 2, .orders = {{{0, 1}, 500}}});
  w.LoadAndSetUp();
  struct Case {
    int house;
    bool restored;
    bool pulses;
  };
  // Each case has its own house, so a pulse from one cannot show up in the other. House 0 is
  // powered as restored and has never pulsed, so its last tween must count as not playing.
  for (const Case& c : std::vector<Case>{{0, true, false}, {1, false, true}}) {
    w.building(c.house).PowerBuilding(c.restored);
    auto& blob = *w.Find("House" + std::to_string(c.house)).GetComponent<ScaleBlob>();
    EXPECT_EQ(w.world().tweens().IsPlaying(blob.lastTween()), c.pulses) << "house " << c.house;
  }
}

TEST(DebugText, WritesTheMessageIntoItsText) {
  UiMapOptions o;
  o.extraRoots = {ui_test::TextObj("Debug", {{{"type", "DebugTextDisplayer"}}}),
                  Obj("NoText", {{{"type", "DebugTextDisplayer"}}})};
  UiWorld w(o);
  w.Load();
  w.Find("Debug").GetComponent<DebugTextDisplayer>()->DisplayDebugLogText("frame 12: 3 poles");
  EXPECT_EQ(w.Text("Debug"), "frame 12: 3 poles");
  w.Find("NoText").GetComponent<DebugTextDisplayer>()->DisplayDebugLogText("nowhere");  // no text: nothing
  // The one component is the displayer itself: a missing text is not made up for by adding one.
  EXPECT_EQ(w.Find("NoText").components().size(), 1u);
}

}  // namespace
}  // namespace game
