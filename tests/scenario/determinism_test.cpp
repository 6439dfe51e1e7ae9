// A map played through the runner ends in the same state, to the last bit, as it always has: the hash of
// the final state (exact positions, energy levels and the save record) is compared with the stored one.
// The web build is held to the same hash by scripts/web-parity.sh.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "in_process_run.h"

namespace {

// Changes only when the game's numbers change on purpose (a map, a template or a rule): then take the
// new value from the failure, after checking that the run itself still plays as intended.
constexpr const char* kStoredHash = "f5270e40f29ee402";

TEST(Determinism, MapOnePlayedThroughTheRunnerEndsWithTheStoredStateHash) {
  std::ifstream file(WF_FIXTURE_DIR "/sim/determinism.script");
  std::stringstream script;
  script << file.rdbuf();
  ASSERT_FALSE(script.str().empty());
  scenario::SimRun run = scenario::RunShippedContent(script.str());
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.state["hash"], kStoredHash);
  // A second run in the same process computes the same numbers (no state left over from the first).
  EXPECT_EQ(scenario::RunShippedContent(script.str()).state["hash"], run.state["hash"]);
}

}  // namespace
