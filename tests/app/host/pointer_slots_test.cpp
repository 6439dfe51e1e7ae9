// The one pointer-slot table every platform feeds: ids by the lowest free slot, one pointer per source,
// cancels that are not releases.
#include "app/host/pointer_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

// Writes each sink call down as its name and pointer id. Positions are dropped, so these tests
// check ids and order, not coordinates.
class Recorder final : public PointerSink {
 public:
  std::vector<std::string> calls;
  void Down(int id, engine::Vec2) override { calls.push_back("down " + std::to_string(id)); }
  void Move(int id, engine::Vec2) override { calls.push_back("move " + std::to_string(id)); }
  void Up(int id, engine::Vec2) override { calls.push_back("up " + std::to_string(id)); }
  void Cancel(int id) override { calls.push_back("cancel " + std::to_string(id)); }
  void Scroll(float) override { calls.push_back("scroll"); }
};

enum class Op { kDown, kMove, kUp, kCancel, kCancelAll };
// For kCancelAll the source is filled in but not read.
struct Event {
  Op op;
  PointerSource source;
};

const PointerSource kMouse = PointerSource::Mouse();
// The arguments are swapped on the way through: Finger(1, 2) here is finger 1 on device 2. The id
// comes first so that the device can default to 0.
PointerSource Finger(int id, int device = 0) { return PointerSource::Finger(device, id); }

// Each case plays its events into a fresh table and compares the whole call list, so an extra call
// fails as surely as a missing one. In the freed id case, finger 7 takes 0 and the mouse 1; finger
// 7 lifts, and finger 8 gets 0 while the mouse keeps 1.
TEST(PointerSlots, EachSourceHoldsOnePointerUntilItLetsGo) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a second press of a source already down is ignored",
       {{Op::kDown, kMouse}, {Op::kDown, kMouse}, {Op::kUp, kMouse}},
       {"down 0", "up 0"}},
      {"moves and releases of a source that is not down feed nothing",
       {{Op::kMove, Finger(4)}, {Op::kUp, Finger(4)}, {Op::kCancel, kMouse}},
       {}},
      {"the same finger id on two devices is two pointers",
       {{Op::kDown, Finger(1, 1)}, {Op::kDown, Finger(1, 2)}, {Op::kMove, Finger(1, 2)},
        {Op::kUp, Finger(1, 1)}, {Op::kUp, Finger(1, 2)}},
       {"down 0", "down 1", "move 1", "up 0", "up 1"}},
      {"a freed id goes to the next source down",
       {{Op::kDown, Finger(7)}, {Op::kDown, kMouse}, {Op::kUp, Finger(7)}, {Op::kDown, Finger(8)},
        {Op::kUp, kMouse}, {Op::kUp, Finger(8)}},
       {"down 0", "down 1", "up 0", "down 0", "up 1", "up 0"}},
      {"a cancelled source is cancelled, not released, and its late release is ignored",
       {{Op::kDown, Finger(1)}, {Op::kDown, Finger(2)}, {Op::kCancel, Finger(2)}, {Op::kUp, Finger(2)},
        {Op::kUp, Finger(1)}},
       {"down 0", "down 1", "cancel 1", "up 0"}},
      {"cancelling all cancels each pointer down once",
       {{Op::kDown, kMouse}, {Op::kDown, Finger(3)}, {Op::kCancelAll, kMouse}, {Op::kCancelAll, kMouse},
        {Op::kUp, kMouse}},
       {"down 0", "down 1", "cancel 0", "cancel 1"}},
  };
  for (const Case& c : cases) {
    Recorder recorder;
    PointerSlots slots(recorder);
    for (const Event& e : c.events) {
      switch (e.op) {
        case Op::kDown: slots.Down(e.source, {1, 1}); break;
        case Op::kMove: slots.Move(e.source, {2, 2}); break;
        case Op::kUp: slots.Up(e.source, {3, 3}); break;
        case Op::kCancel: slots.Cancel(e.source); break;
        case Op::kCancelAll: slots.CancelAll(); break;
      }
    }
    EXPECT_EQ(recorder.calls, c.expected) << c.name;
    // Holds for every case, so a new event list must also release or cancel whatever it puts down.
    EXPECT_EQ(slots.downCount(), 0) << c.name;
  }
}

// The loop presses one finger more than the table holds. Fingers 0, 1, 2 and so on take the lowest
// free slot in turn, so finger i sits in slot i and the last one gets none, which PointerOf
// reports as -1. Lifting finger 3 frees slot 3, the only gap, and the next press must land there.
TEST(PointerSlots, SourcesBeyondTheTableAreIgnoredUntilOneLifts) {
  Recorder recorder;
  PointerSlots slots(recorder);
  for (int i = 0; i <= PointerSlots::kMaxPointers; ++i) slots.Down(Finger(i), {0, 0});
  EXPECT_EQ(slots.downCount(), PointerSlots::kMaxPointers);
  EXPECT_EQ(slots.PointerOf(Finger(PointerSlots::kMaxPointers)), -1);
  slots.Up(Finger(3), {0, 0});
  slots.Down(Finger(PointerSlots::kMaxPointers), {0, 0});
  EXPECT_EQ(slots.PointerOf(Finger(PointerSlots::kMaxPointers)), 3);
}

}  // namespace
}  // namespace host
