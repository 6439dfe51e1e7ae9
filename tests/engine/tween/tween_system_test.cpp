/*
 * Runs scale tweens frame by frame in a small world and checks the scale, the playing state and
 * the number of live tweens. A tween is started on a transform and known afterwards by its id;
 * stepping the world moves it, and it leaves the system when it ends, is killed or loses its
 * object. End values are compared exactly, values on the way by range. The last test changes the
 * set of tweens from a callback that fires while the system is updating.
 */
#include "engine/tween/tween_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/component.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Each test world holds one scene with the named roots, all at scale 1.
struct TweenWorld {
  // The scene is loaded here, so the roots exist before a test asks for them.
  TweenWorld()
      : w({[](Scene& s) {
          for (const char* name : {"a", "b", "c"}) s.CreateRoot(name);
        }}) {
    w->scenes().LoadSceneNow(0);
  }
  // Dereferences the result of Find directly, so the name must belong to a root that has not been
  // destroyed.
  Object& Get(const char* name) { return *w->scenes().GetSceneByBuildIndex(0)->Find(name); }
  Vec3 ScaleOf(const char* name) { return Get(name).transform().localScale(); }
  TweenSystem& tweens() { return w->tweens(); }
  TestWorld w;
};

// Runs a callback whenever its object is scaled by a tween.
class OnScaled : public Component {
 public:
  std::function<void()> callback;

 protected:
  void OnTransformChanged() override {
    if (callback) callback();
  }
};

TEST(ScaleTo, EasesOutAndEndsExactlyAtTheTargetOnItsLastFrame) {
  struct Case {
    float duration;
    int frames;
  };
  // A frame is 1/60 s, so 0.5 s takes 30 frames. A duration of zero still takes one frame: the
  // tween is playing until the next step and does not jump when it is made.
  for (Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{1.0f / 60.0f, 1}, Case{0.0f, 1}}) {
    SCOPED_TRACE(c.duration);
    TweenWorld t;
    const Vec3 target(3.0f, 0.5f, 1.0f);
    TweenId id = t.tweens().ScaleTo(t.Get("a").transform(), target, c.duration);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(t.tweens().IsPlaying(id));
    float lastX = 1.0f;
    // Covers the frames before the last one, each of which must move strictly closer without
    // arriving. The one-frame cases skip the loop.
    for (int frame = 1; frame < c.frames; ++frame) {
      t.w.Steps(1);
      Vec3 s = t.ScaleOf("a");
      EXPECT_GT(s.x, lastX);
      EXPECT_LT(s.x, target.x);
      // For 30 frames this is frame 15, where x must be 2.5 on the way from 1 to 3.
      if (frame * 2 == c.frames) {
        EXPECT_NEAR(s.x, 1.0f + 2.0f * 0.75f, 1e-4f);  // ease out: 3/4 of the way at half time
      }
      lastX = s.x;
      ASSERT_TRUE(t.tweens().IsPlaying(id));
    }
    t.w.Steps(1);
    // Exact on purpose: the last frame has to set the target itself, with no rounding left over
    // from easing.
    EXPECT_EQ(t.ScaleOf("a"), target);
    EXPECT_FALSE(t.tweens().IsPlaying(id));
    EXPECT_EQ(t.tweens().Count(), 0u);
  }
}

TEST(PunchScale, SwingsAroundTheStartAndEndsExactlyThere) {
  // With vibrato 7 the 3.5 swings are seven half swings, so the offset changes sign six times.
  // Elasticity scales the swing to the far side; at 0 the scale never goes below the start and no
  // sign changes are left.
  struct Case {
    int vibrato;
    float elasticity;
    int signChanges;  // of (scale - start) over the tween
  };
  // 0.5 s: vibrato 7 makes 3.5 swings, vibrato 0 a single one out and back.
  for (Case c : {Case{7, 1.0f, 6}, Case{7, 0.0f, 0}, Case{7, 0.4f, 6}, Case{0, 1.0f, 0}}) {
    SCOPED_TRACE(c.vibrato);
    SCOPED_TRACE(c.elasticity);
    TweenWorld t;
    const Vec3 start(2.0f, 2.0f, 1.0f);
    const Vec3 punch(0.5f, 1.0f, 0.0f);
    t.Get("a").transform().SetLocalScale(start);
    TweenId id = t.tweens().PunchScale(t.Get("a").transform(), punch, 0.5f, c.vibrato, c.elasticity);
    int changes = 0;
    float previous = 0.0f, highest = 0.0f, lowest = 0.0f;
    for (int frame = 1; frame < 30; ++frame) {
      t.w.Steps(1);
      Vec3 offset = t.ScaleOf("a") - start;
      // The punch is (0.5, 1, 0), so y must move twice as far as x and z not at all.
      EXPECT_NEAR(offset.y, offset.x * 2.0f, 1e-5f);  // along the punch
      EXPECT_EQ(offset.z, 0.0f);
      if (previous != 0.0f && offset.x * previous < 0.0f) ++changes;
      // Keeps the last offset that was not zero, so a frame landing exactly on the start does not
      // hide a change of sign.
      if (offset.x != 0.0f) previous = offset.x;
      highest = std::max(highest, offset.x);
      lowest = std::min(lowest, offset.x);
      ASSERT_TRUE(t.tweens().IsPlaying(id));
    }
    EXPECT_EQ(changes, c.signChanges);
    EXPECT_GT(highest, 0.25f);
    EXPECT_LE(highest, punch.x);
    // The far side is limited by elasticity: at 0.4 the lowest x offset is -0.2, with a little
    // slack for rounding.
    EXPECT_GE(lowest, -punch.x * c.elasticity - 1e-6f);
    if (c.signChanges > 0) {
      EXPECT_LT(lowest, -0.1f * c.elasticity);
    }
    t.w.Steps(1);
    EXPECT_EQ(t.ScaleOf("a"), start);
    EXPECT_FALSE(t.tweens().IsPlaying(id));
  }
}

TEST(TweenKill, StopsWhereItIsOrJumpsToTheEnd) {
  struct Case {
    bool punch;
    bool complete;
    Vec3 expected;  // from scale 1 after 10 of 30 frames
  };
  // Completing a ScaleTo lands on its target 2, while completing a punch lands back on its start
  // 1.
  for (Case c : {Case{false, true, Vec3(2.0f)}, Case{true, true, Vec3(1.0f)}}) {
    TweenWorld t;
    Transform& a = t.Get("a").transform();
    TweenId id =
        c.punch ? t.tweens().PunchScale(a, Vec3(1.0f), 0.5f) : t.tweens().ScaleTo(a, Vec3(2.0f), 0.5f);
    t.w.Steps(10);
    t.tweens().Kill(id, c.complete);
    EXPECT_EQ(a.localScale(), c.expected);
    EXPECT_FALSE(t.tweens().IsPlaying(id));
    // Enough frames for the whole tween, to show that a killed one writes nothing more.
    t.w.Steps(30);
    EXPECT_EQ(a.localScale(), c.expected);
  }
  TweenWorld t;
  Transform& a = t.Get("a").transform();
  TweenId id = t.tweens().ScaleTo(a, Vec3(2.0f), 0.5f);
  t.w.Steps(10);
  Vec3 midway = a.localScale();
  t.tweens().Kill(id);
  t.tweens().Kill(id, true);  // already gone: nothing
  // An id that was never handed out is ignored, like one that has ended.
  t.tweens().Kill(id + 100, true);
  t.w.Steps(30);
  EXPECT_EQ(a.localScale(), midway);
  EXPECT_GT(midway.x, 1.0f);
  EXPECT_LT(midway.x, 2.0f);
}

TEST(TweenSystem, DropsTweensWhoseObjectIsDestroyed) {
  TweenWorld t;
  TweenId now = t.tweens().ScaleTo(t.Get("a").transform(), Vec3(2.0f), 0.5f);
  TweenId later = t.tweens().PunchScale(t.Get("b").transform(), Vec3(1.0f), 0.5f);
  TweenId kept = t.tweens().ScaleTo(t.Get("c").transform(), Vec3(2.0f), 0.5f);
  t.w.Steps(5);
  t.w->DestroyNow(t.Get("a"));  // its memory is gone: the sanitizer sees any touch
  t.w->Destroy(t.Get("b"));     // at the end of the next frame
  EXPECT_FALSE(t.tweens().IsPlaying(now));
  // The first of these frames still has "b" until its end; the second runs the tweens with "b"
  // gone.
  t.w.Steps(2);
  EXPECT_FALSE(t.tweens().IsPlaying(later));
  EXPECT_TRUE(t.tweens().IsPlaying(kept));
  EXPECT_EQ(t.tweens().Count(), 1u);
  // Completing would write the end value to the transform, so this must do nothing for a tween
  // whose object no longer exists.
  t.tweens().Kill(now, true);
  t.w.Steps(30);
  EXPECT_EQ(t.ScaleOf("c"), Vec3(2.0f));
  EXPECT_EQ(t.tweens().Count(), 0u);
}

TEST(TweenSystem, TweensMayBeKilledMadeAndDestroyedFromInsideAnUpdate) {
  TweenWorld t;
  Object& b = t.Get("b");
  TweenId first = t.tweens().ScaleTo(t.Get("a").transform(), Vec3(2.0f), 0.5f);
  TweenId victim = t.tweens().ScaleTo(b.transform(), Vec3(3.0f), 0.5f);
  TweenId doomed = t.tweens().ScaleTo(t.Get("c").transform(), Vec3(4.0f), 0.5f);
  TweenId made = 0;
  auto* hook = t.Get("a").AddComponent<OnScaled>();
  // Fires while the system is writing the scale of "a", so the kills, the destruction and the new
  // tween all happen in the middle of its update.
  hook->callback = [&] {
    // Makes the changes happen once, even if "a" is moved again.
    if (made != 0) return;
    t.tweens().Kill(victim, true);
    t.tweens().Kill(first);  // the running one
    t.w->DestroyNow(t.Get("c"));
    made = t.tweens().ScaleTo(b.transform(), Vec3(5.0f), 1.0f / 60.0f);
  };
  t.w.Steps(1);
  // The completing kill put "b" at 3. Were the tween made in the callback moved in this same
  // frame, its 1/60 s would already have brought "b" to 5.
  EXPECT_EQ(b.transform().localScale(), Vec3(3.0f));
  EXPECT_FALSE(t.tweens().IsPlaying(first));
  EXPECT_FALSE(t.tweens().IsPlaying(victim));
  EXPECT_FALSE(t.tweens().IsPlaying(doomed));
  EXPECT_TRUE(t.tweens().IsPlaying(made));  // first moves on the next frame
  EXPECT_EQ(t.tweens().Count(), 1u);
  Vec3 aAfterKill = t.ScaleOf("a");
  t.w.Steps(1);
  EXPECT_EQ(b.transform().localScale(), Vec3(5.0f));
  EXPECT_EQ(t.ScaleOf("a"), aAfterKill);
  EXPECT_EQ(t.tweens().Count(), 0u);
}

}  // namespace
}  // namespace engine
