// What the player hears and feels through maps 1 and 2, played by script through the runner with the
// desktop and web games' feedback layer listening (--feedback): every cue of the table is heard, each at
// the event that causes it, and no cue without its event. The expected cues come from the trace's events
// and the table's rows, never from a list kept here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/audio/cue_table.h"
#include "save_scenario.h"
#include "tutorial_scripts.h"

namespace save_scenario {
namespace {

// Map 2's second order with too little money: a drop onto the yellow station (no room), a yellow pole, a
// press on the station it used (a press that starts nothing), a blue line the player cannot pay for (no
// money), and the yellow pole that runs the money out.
const char* kPoorMapTwo = R"(
seconds 2
expect scene 2
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/ModePanel/Blue/Button
seconds 6
tap UI/ModePanel/Yellow/Button
drag at world 0 1 0 to world 0.1 0 0.1 frames 20
drag at world 0 1 0 to world -1.5 0 2.5 frames 20
expect money 120
press at world 0 1 0
frames 1
release
frames 1
tap UI/ModePanel/Blue/Button
drag at world 4 1 -2 to world 4.8 0 3.6 frames 20
tap UI/ModePanel/Yellow/Button
drag at world -1.5 1 2.5 to world -3.8 0 4.2 frames 20
expect money 20
expect active UI/LosePanel true
)";

const audio::CueBinding* RowOf(const std::string& event) {
  for (const audio::CueBinding& row : audio::CueTable())
    if (event == row.event) return &row;
  return nullptr;
}

std::vector<std::string> SoundNames(const audio::CueBinding& row) {
  std::vector<std::string> names;
  for (const audio::CueSound& s : row.cue.sounds) names.emplace_back(audio::SoundName(s.sound));
  return names;
}

// Pairs every cue record with an event record of the same name before it in the same frame (the
// earliest one not yet paired: a cue is played from inside its event's raise, after the listeners
// subscribed before it, whose own events may come first), and every event of the table with a cue,
// except those of rows whose arguments decide (a refusal's reason heard only at a press). Returns the
// events heard.
std::set<std::string> ExpectEachCueAtItsEvent(const SimRun& run) {
  std::set<std::string> heard;
  std::map<std::string, std::vector<std::size_t>> unpaired;  // event records of the table, by name
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    const Json& r = run.trace[i];
    const std::string name = r["name"];
    if (r["kind"] == "event" && RowOf(name)) unpaired[name].push_back(i);
    if (r["kind"] != "cue") continue;
    const audio::CueBinding* row = RowOf(name);
    if (!row) {
      ADD_FAILURE() << "a cue for " << name << ", which the table does not know";
      continue;
    }
    std::vector<std::size_t>& waiting = unpaired[name];
    // A row whose arguments decide leaves the raises of earlier frames unheard.
    while (row->someRaisesOnly && !waiting.empty() && run.trace[waiting.front()]["frame"] != r["frame"])
      waiting.erase(waiting.begin());
    if (waiting.empty()) {
      ADD_FAILURE() << "the cue of " << name << " at frame " << r["frame"] << " without its event";
      continue;
    }
    const Json& event = run.trace[waiting.front()];
    EXPECT_EQ(event["frame"], r["frame"]) << name << ": heard in another frame than raised";
    waiting.erase(waiting.begin());
    EXPECT_EQ(r["sounds"].get<std::vector<std::string>>(), SoundNames(*row)) << name;
    heard.insert(name);
  }
  for (const auto& [name, waiting] : unpaired)
    if (!RowOf(name)->someRaisesOnly)
      for (std::size_t i : waiting)
        ADD_FAILURE() << name << " raised at frame " << run.trace[i]["frame"] << " and never heard";
  return heard;
}

TEST(FeedbackCues, EveryCueOfTheTableIsHeardAtTheEventThatCausesIt) {
  Scratch fresh;
  SimRun maps = RunGame(fresh, "maps", MapsOneAndTwo(), {}, "--feedback");
  ASSERT_EQ(maps.code, 0) << maps.err;

  Scratch poor;
  PutSaveFile(poor, {{"_moneyCount", 220}, {"_completedOrdersByMapCount", {3, 1}}});
  SimRun loss = RunGame(poor, "poor", kPoorMapTwo, {}, "--feedback");
  ASSERT_EQ(loss.code, 0) << loss.err;

  std::set<std::string> heard = ExpectEachCueAtItsEvent(maps);
  const std::set<std::string> heardInTheLoss = ExpectEachCueAtItsEvent(loss);
  heard.insert(heardInTheLoss.begin(), heardInTheLoss.end());
  for (const audio::CueBinding& row : audio::CueTable())
    EXPECT_TRUE(heard.count(row.event)) << row.event << " was never heard";
  // Both refusals reach the player.
  std::set<Json> refusals;
  for (const Json& r : loss.Named("event", "InteractionController.MoveRefused"))
    refusals.insert(r["args"][0]);
  EXPECT_EQ(refusals, (std::set<Json>{"no_room", "no_money"}));
}

// Without the flag the runner's trace holds no cue and every event as before: the layer only listens.
TEST(FeedbackCues, ARunWithoutTheFlagRecordsNoCue) {
  Scratch poor;
  PutSaveFile(poor, {{"_moneyCount", 220}, {"_completedOrdersByMapCount", {3, 1}}});
  SimRun run = RunGame(poor, "plain", kPoorMapTwo);
  ASSERT_EQ(run.code, 0) << run.err;
  for (const Json& r : run.trace) EXPECT_NE(r["kind"], "cue");
  EXPECT_FALSE(run.Named("event", "MoneyStats.RunOutOfMoney").empty());
}

}  // namespace
}  // namespace save_scenario
