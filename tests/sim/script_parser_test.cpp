/*
 * Feeds script text to ParseScript and checks what comes back: a list of steps for a good script,
 * a ScriptError for a faulty one. Accepted steps are read through ActionOf, which also checks that
 * a step holds the expected kind of action. Refused scripts sit in a table that compares the
 * complete list of issues, so line numbers, wording and order are all fixed by it. Several cases
 * depend on the parser remembering from line to line which pointers are down.
 */
#include "app/sim/script_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sim {
namespace {

// Both at() and std::get throw on a mismatch, so a missing step or one of another kind fails the
// test instead of reading a wrong value. The reference points into the script, which must outlive
// it.
template <class T>
const T& ActionOf(const Script& script, std::size_t i) {
  return std::get<T>(script.steps.at(i).action);
}

// The order of the commands matters: each pointer is released before it is pressed again, and
// pointer 0 is up by the time of the tap, since a tap with that pointer down is refused.
TEST(ParseScript, ReadsEveryCommandWithItsLineAndSkipsCommentsAndBlanks) {
  Script s = ParseScript(
      "# a scenario\n"
      "\n"
      "frames 3\n"
      "seconds 0.5   # half a second\n"
      "press at world 1 -2 3.5 pointer 2\n"
      "move 10 20 pointer 2\n"
      "release pointer 2\n"
      "press 5 6\n"
      "release at 7 8\n"
      "drag world 0 0 0 to 100 200 frames 4 pointer 1\n"
      "pinch 360 640 100 to 300 frames 10\n"
      "scroll -1.5\n"
      "tap \"UI/Order Panel/Accept\"\n"
      "dump objects UI\n"
      "dump\n");
  // Fifteen lines less one comment and one blank give 13 steps. The test stops here on another
  // count, as the checks below go by index.
  ASSERT_EQ(s.steps.size(), 13u);
  EXPECT_EQ(s.steps[0].line, 3);
  EXPECT_EQ(s.steps[0].command, "frames");
  EXPECT_EQ(ActionOf<AdvanceFrames>(s, 0).count, 3);
  // The kept text ends before the trailing comment and the spaces in front of it.
  EXPECT_EQ(s.steps[1].text, "seconds 0.5");
  EXPECT_DOUBLE_EQ(ActionOf<AdvanceSeconds>(s, 1).seconds, 0.5);

  const auto& press = ActionOf<PointerStep>(s, 2);
  EXPECT_EQ(press.action, PointerAction::Press);
  EXPECT_EQ(press.pointer, 2);
  // Checks the optional before the next line dereferences it.
  ASSERT_TRUE(press.at && press.at->world);
  EXPECT_EQ(press.at->value, engine::Vec3(1.0f, -2.0f, 3.5f));
  EXPECT_EQ(ActionOf<PointerStep>(s, 3).action, PointerAction::Move);
  // A release without a point leaves the position empty rather than at 0 0, so it can be told from
  // a release at the screen's corner.
  EXPECT_FALSE(ActionOf<PointerStep>(s, 4).at.has_value());
  EXPECT_EQ(ActionOf<PointerStep>(s, 4).pointer, 2);
  // This release names a screen point: world is false, and the two numbers fill x and y while z
  // stays 0.
  const auto& release = ActionOf<PointerStep>(s, 6);
  ASSERT_TRUE(release.at && !release.at->world);
  EXPECT_EQ(release.at->value, engine::Vec3(7.0f, 8.0f, 0.0f));

  // Each end of a drag chooses world or screen for itself, and "at" may be left out before either.
  const auto& drag = ActionOf<DragStep>(s, 7);
  EXPECT_TRUE(drag.from.world);
  EXPECT_FALSE(drag.to.world);
  EXPECT_EQ(drag.to.value, engine::Vec3(100.0f, 200.0f, 0.0f));
  EXPECT_EQ(drag.frames, 4);
  EXPECT_EQ(drag.pointer, 1);
  const auto& pinch = ActionOf<PinchStep>(s, 8);
  EXPECT_EQ(pinch.centre, engine::Vec2(360.0f, 640.0f));
  EXPECT_EQ(pinch.from, 100.0f);
  EXPECT_EQ(pinch.to, 300.0f);
  EXPECT_EQ(ActionOf<ScrollStep>(s, 9).deltaY, -1.5f);
  // The quotes hold the path together across its space and are not part of it.
  EXPECT_EQ(ActionOf<TapStep>(s, 10).path, "UI/Order Panel/Accept");
  EXPECT_EQ(ActionOf<DumpStep>(s, 11).objects, "UI");
  // A bare dump has no filter at all, which is not the same as an empty one.
  EXPECT_FALSE(ActionOf<DumpStep>(s, 12).objects.has_value());
  EXPECT_EQ(s.steps[12].line, 15);
}

// Covers the five checks, and the places where a # starts a comment against those where it belongs
// to the value.
TEST(ParseScript, ReadsEveryKindOfExpect) {
  Script s = ParseScript(
      "expect scene 1\n"
      "expect money 5000\n"
      "expect active \"UI/Win Panel\" false\n"
      "expect text UI/Money \"a \\\"quoted\\\" # word\"  # not part of it\n"
      "expect state /scenes [0, 1]  # the loaded scenes\n"
      "expect state /objects/0/path \"a # b\"\n");
  ASSERT_EQ(s.steps.size(), 6u);
  // The scene check is a short form: it becomes a state check on the pointer /scene, just as money
  // becomes one on /money.
  const auto& scene = ActionOf<ExpectStep>(s, 0);
  EXPECT_EQ(scene.kind, ExpectStep::Kind::State);
  EXPECT_EQ(scene.pointer, "/scene");
  EXPECT_EQ(scene.expected, 1);
  EXPECT_EQ(ActionOf<ExpectStep>(s, 1).pointer, "/money");
  EXPECT_EQ(ActionOf<ExpectStep>(s, 1).expected, 5000);
  const auto& active = ActionOf<ExpectStep>(s, 2);
  EXPECT_EQ(active.kind, ExpectStep::Kind::Active);
  EXPECT_EQ(active.path, "UI/Win Panel");
  EXPECT_EQ(active.expected, false);
  // Inside quotes a # is ordinary text and \" stands for a quote; the comment starts only at the #
  // after the closing quote.
  const auto& text = ActionOf<ExpectStep>(s, 3);
  EXPECT_EQ(text.kind, ExpectStep::Kind::Text);
  EXPECT_EQ(text.expected, "a \"quoted\" # word");
  // The JSON value may contain spaces, so it runs on to the comment instead of ending at the first
  // blank.
  const auto& state = ActionOf<ExpectStep>(s, 4);
  EXPECT_EQ(state.pointer, "/scenes");
  EXPECT_EQ(state.expected, nlohmann::json::parse("[0, 1]"));
  // A # inside a JSON string stays in the value as well.
  EXPECT_EQ(ActionOf<ExpectStep>(s, 5).expected, "a # b");
}

struct BadScript {
  const char* text;
  std::vector<std::string> issues;  // "line: message"
};

// Adds nothing to its base; it only ties the table's rows to the test below.
class ParseScriptRefuses : public ::testing::TestWithParam<BadScript> {};

// Runs once for each row of the table. A script that is accepted fails the row.
TEST_P(ParseScriptRefuses, WithTheLineAndTheReason) {
  const BadScript& bad = GetParam();
  try {
    ParseScript(bad.text);
    FAIL() << "accepted: " << bad.text;
  } catch (const ScriptError& e) {
    std::vector<std::string> got;
    for (const auto& i : e.issues()) got.push_back(std::to_string(i.line) + ": " + i.message);
    // Comparing whole lists catches a missing, an extra or a reordered issue, not just a wrong
    // message.
    EXPECT_EQ(got, bad.issues);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseScriptRefuses,
    ::testing::Values(
        BadScript{"frames 1\njump 3\n", {"2: unknown command 'jump'"}},
        BadScript{"\"frames\" 3", {"1: unknown command 'frames'"}},
        BadScript{"frames", {"1: missing frame count (usage: frames N)"}},
        BadScript{"frames 2.5", {"1: frame count must be a whole number, found '2.5' (usage: frames N)"}},
        BadScript{"frames -1", {"1: frame count must be at least 0, found '-1' (usage: frames N)"}},
        BadScript{"frames 3 4", {"1: unexpected '4' (usage: frames N)"}},
        BadScript{"seconds -0.5", {"1: seconds must be at least 0 (usage: seconds S)"}},
        BadScript{"seconds inf", {"1: seconds must be a number, found 'inf' (usage: seconds S)"}},
        BadScript{"seconds 1e9", {"1: seconds must be at most 1000000 (usage: seconds S)"}},
        BadScript{"press 10",
                  {"1: missing Y (usage: press [at] X Y | press [at] world X Y Z, then [pointer ID])"}},
        BadScript{"press at world 1 2",
                  {"1: missing world Z (usage: press [at] X Y | press [at] world X Y Z, then [pointer ID])"}},
        BadScript{
            "press 1 2 pointer 10",
            {"1: pointer id must be at most 9, found '10' (usage: press [at] X Y | press [at] world X Y Z, "
             "then [pointer ID])"}},
        BadScript{
            "press 1 2\npress 3 4",
            {"2: pointer 0 is already down (pressed on line 1) (usage: press [at] X Y | press [at] world X "
             "Y Z, then [pointer ID])"}},
        BadScript{"move 1 2",
                  {"1: pointer 0 is not down (usage: move [at] X Y | move [at] world X Y Z, then "
                   "[pointer ID])"}},
        BadScript{"press 1 2 pointer 1\nrelease",
                  {"2: pointer 0 is not down (usage: release [[at] X Y | [at] world X Y Z] [pointer ID])"}},
        BadScript{"press 1 2\ncancel\ncancel", {"3: pointer 0 is not down (usage: cancel [pointer ID])"}},
        BadScript{"press 1 2\ncancel at 1 2", {"2: unexpected 'at' (usage: cancel [pointer ID])"}},
        BadScript{
            "drag 0 0 10 10 frames 5",
            {"1: expected 'to', found '10' (usage: drag POINT to POINT frames N [pointer ID], POINT being "
             "[at] X Y or [at] world X Y Z)"}},
        BadScript{
            "drag 0 0 to 10 10 frames 0",
            {"1: frame count must be at least 1, found '0' (usage: drag POINT to POINT frames N [pointer "
             "ID], POINT being [at] X Y or [at] world X Y Z)"}},
        BadScript{"press 1 1\ntap UI/Button",
                  {"2: pointer 0 is already down (pressed on line 1) (usage: tap PATH)"}},
        BadScript{"pinch 0 0 -5 to 10 frames 3",
                  {"1: finger distance must be above 0 (usage: pinch CX CY FROM to TO frames N)"}},
        BadScript{"tap", {"1: missing object path (usage: tap PATH)"}},
        BadScript{"tap \"UI/Order", {"1: unterminated quoted text"}},
        BadScript{"dump objects", {"1: missing object filter (usage: dump [objects FILTER])"}},
        BadScript{
            "expect money lots",
            {"1: money must be a whole number, found 'lots' (usage: expect scene N | money N | active PATH "
             "true|false | text PATH TEXT | state POINTER JSON)"}},
        BadScript{
            "expect active UI maybe",
            {"1: active flag must be true or false, found 'maybe' (usage: expect scene N | money N | active "
             "PATH true|false | text PATH TEXT | state POINTER JSON)"}},
        BadScript{
            "expect state money 1",
            {"1: state pointer must start with '/', found 'money' (usage: expect scene N | money N | active "
             "PATH true|false | text PATH TEXT | state POINTER JSON)"}},
        BadScript{
            "expect state /money {1",
            {"1: expected value is not JSON: {1 (bad JSON at line 1, column 2: syntax error while parsing object "
             "key - unexpected number literal; expected string literal) (usage: expect scene N | money N | "
             "active PATH true|false | text PATH TEXT | state POINTER JSON)"}},
        BadScript{
            "expect state /money {\"a\": 1, \"a\": 2}",
            {"1: expected value is not JSON: {\"a\": 1, \"a\": 2} (bad JSON at line 1, column 10: the key \"a\" "
             "appears twice in one object) (usage: expect scene N | money N | active PATH true|false | text PATH "
             "TEXT | state POINTER JSON)"}},
        BadScript{
            "expect colour red",
            {"1: unknown check 'colour' (usage: expect scene N | money N | active PATH true|false | text "
             "PATH TEXT | state POINTER JSON)"}},
        // Every faulty line is reported, not only the first.
        BadScript{"frames x\nfrobnicate\nframes 1\nscroll",
                  {"1: frame count must be a whole number, found 'x' "
                   "(usage: frames N)",
                   "2: unknown command 'frobnicate'", "4: missing scroll amount (usage: scroll DY)"}}));

TEST(ParseScript, ErrorTextListsEveryIssueWithItsLine) {
  try {
    ParseScript("frames\n\nbogus\n");
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(),
                 "line 1: missing frame count (usage: frames N)\nline 3: unknown command 'bogus'\n");
  }
}

// The accepting side of the pointer rules: a release, a cancel, a drag and a tap all leave their
// pointer free for the next press. The final press of pointer 3 is never released, and the script
// is still accepted.
TEST(ParseScript, PointersPressedAndReleasedInTurnAreAccepted) {
  Script s = ParseScript(
      "press 1 1\nrelease\npress 2 2\nrelease 3 3\ndrag 0 0 to 5 5 frames 1\ntap A\n"
      "press 4 4 pointer 3\ncancel pointer 3\npress 5 5 pointer 3\n");
  EXPECT_EQ(s.steps.size(), 9u);
  // Step 7 is the cancel; it names its pointer but has no position, as the command takes none.
  const auto& cancel = ActionOf<PointerStep>(s, 7);
  EXPECT_EQ(cancel.action, PointerAction::Cancel);
  EXPECT_EQ(cancel.pointer, 3);
  EXPECT_FALSE(cancel.at.has_value());
}

}  // namespace
}  // namespace sim
