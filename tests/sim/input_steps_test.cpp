// Drags, pinches and the wheel reach the game only through the engine's input path; a probe on the
// fixture's wall records what arrives there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "sim_test_run.h"

namespace sim::testing {
namespace {

using Json = nlohmann::json;

// Loads the field scene (camera and wall) through the start scene's button.
constexpr const char* kToField = "tap UI/Go\nframes 1\n";

// Keeps trace order and repeats, so a caller can check the sequence by position. The records are
// const, and a const lookup of an absent key is undefined in nlohmann json, so each record must
// hold both "kind" and "name".
std::vector<std::string> Names(const std::vector<Json>& records, const std::string& kind) {
  std::vector<std::string> names;
  for (const auto& r : records)
    if (r["kind"] == kind) names.push_back(r["name"]);
  return names;
}

TEST(InputSteps, DragPressesMovesOncePerFrameAndReleasesAtTheEnd) {
  SimResult r = RunFixture(std::string(kToField) + "drag 100 600 to 300 600 frames 4\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto records = TraceRecords(r.out);
  auto names = Names(records, "probe");
  // The probe also writes a "touches" record in each frame with a finger down. Left in, those
  // would fall between the pointer events and upset the checks by position below.
  names.erase(std::remove(names.begin(), names.end(), "touches"), names.end());
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), "down");
  EXPECT_EQ(names[1], "beginDrag");
  EXPECT_EQ(names.back(), "up");

  auto downs = RecordsNamed(records, "probe", "down");
  auto ups = RecordsNamed(records, "probe", "up");
  auto drags = RecordsNamed(records, "probe", "drag");
  ASSERT_EQ(downs.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(downs[0]["x"], 100.0);
  EXPECT_EQ(ups[0]["x"], 300.0);
  ASSERT_FALSE(drags.empty());
  // The last move already lands on the end point, so the release adds no further movement.
  EXPECT_EQ(drags.back()["x"], 300.0);
  // Press frame, four move frames, release frame.
  EXPECT_EQ(ups[0]["frame"].get<int>() - downs[0]["frame"].get<int>(), 5);
  auto step = RecordsNamed(records, "step", "drag");
  auto dump = RecordsNamed(records, "state", "dump");
  ASSERT_EQ(step.size(), 1u);
  ASSERT_EQ(dump.size(), 1u);
  // The step is recorded before its frames run: one for the press, four for the moves, one for the
  // release. The dump after it therefore stands six frames later.
  EXPECT_EQ(dump[0]["frame"].get<int>() - step[0]["frame"].get<int>(), 6);
}

TEST(InputSteps, AWorldDragEndsOnTheProjectionOfItsLastPoint) {
  SimResult r = RunFixture(std::string(kToField) + "drag world -1 0 5 to world 1 0 5 frames 2\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto ups = RecordsNamed(TraceRecords(r.out), "probe", "up");
  ASSERT_EQ(ups.size(), 1u);
  // (1, 0, 5) seen from (0, 0, -10): 15 units deep, on the screen's middle line.
  EXPECT_NEAR(ups[0]["x"].get<double>(), 360.0 + 1.0 / 15.0 / std::tan(M_PI / 6.0) * 640.0, 0.01);
  // The point lies at the camera's height, which projects to half of the 1280 px screen.
  EXPECT_NEAR(ups[0]["y"].get<double>(), 640.0, 0.01);
}

TEST(InputSteps, PinchMovesTwoFingersApartAroundItsCentre) {
  SimResult r = RunFixture(std::string(kToField) + "pinch 360 640 100 to 300 frames 2\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::vector<double>> spreads;
  for (const auto& t : RecordsNamed(TraceRecords(r.out), "probe", "touches")) {
    ASSERT_EQ(t["touches"].size(), 2u) << t;
    EXPECT_EQ(t["touches"][0]["id"], 0);
    EXPECT_EQ(t["touches"][1]["id"], 1);
    EXPECT_EQ(t["touches"][0]["y"], 640.0);
    spreads.push_back({t["touches"][0]["x"].get<double>(), t["touches"][1]["x"].get<double>()});
  }
  // Only a lower bound: further touch records are accepted, but the loop above still demands two
  // fingers in each.
  ASSERT_GE(spreads.size(), 3u);
  // Each finger stands half the distance from the centre at x 360: 50 px either side for 100, then
  // 100 px for the halfway distance 200, then 150 px for 300.
  EXPECT_EQ(spreads[0], (std::vector<double>{310.0, 410.0}));
  EXPECT_EQ(spreads[1], (std::vector<double>{260.0, 460.0}));
  EXPECT_EQ(spreads[2], (std::vector<double>{210.0, 510.0}));
}

TEST(InputSteps, ScrollArrivesWithTheNextFrameOnly) {
  SimResult r = RunFixture(std::string(kToField) + "scroll -2.5\nframes 3\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto records = TraceRecords(r.out);
  auto scrolls = RecordsNamed(records, "probe", "scroll");
  auto step = RecordsNamed(records, "step", "scroll");
  // The probe records the wheel in each frame where it is not zero. One record over three frames
  // shows that the amount does not linger.
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0]["dy"], -2.5);
  EXPECT_EQ(scrolls[0]["frame"], step[0]["frame"].get<int>() + 1);
}

TEST(InputSteps, ACancelReachesTheHandlerAtTheLastPositionAndReleasesNothing) {
  SimResult r = RunFixture(std::string(kToField) +
                           "press 200 500 pointer 2\nframes 1\nmove 240 520 pointer 2\n"
                           "frames 1\ncancel pointer 2\nframes 1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto records = TraceRecords(r.out);
  EXPECT_TRUE(RecordsNamed(records, "probe", "up").empty());
  auto cancels = RecordsNamed(records, "probe", "cancel");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0]["pointer"], 2);
  // The cancel step names no point, so 240, 520 can only come from the earlier move. The press was
  // at 200, 500.
  EXPECT_EQ(cancels[0]["x"], 240.0);
  EXPECT_EQ(cancels[0]["y"], 520.0);
}

TEST(InputSteps, AReleaseWithoutAPointHappensWhereThePointerLastWas) {
  SimResult r = RunFixture(std::string(kToField) +
                           "press 200 500 pointer 3\nframes 1\nmove 240 520 pointer 3\n"
                           "frames 1\nrelease pointer 3\nframes 1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto ups = RecordsNamed(TraceRecords(r.out), "probe", "up");
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0]["pointer"], 3);
  // As with the cancel, the position comes from the move and not from the press, and the id 3
  // shows that the pointer asked for was the one released.
  EXPECT_EQ(ups[0]["x"], 240.0);
  EXPECT_EQ(ups[0]["y"], 520.0);
}

}  // namespace
}  // namespace sim::testing
