// Drawing data: colours, lines, animation states and particle effects.
#include <gtest/gtest.h>

#include "engine/data/template_library.h"
#include "engine/render/animation_clips.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

const Vec4 kRed(1, 0, 0, 1);
// White with half alpha: as a factor it leaves red, green and blue alone and halves only the
// opacity.
const Vec4 kHalfWhite(1, 1, 1, 0.5f);

TEST(Renderer, AColourPropertyTintsOneRendererAndLeavesTheSharedColour) {
  MeshRenderer* original = nullptr;
  MeshRenderer* copy = nullptr;
  Object* pool = nullptr;
  TestWorld w({[&](Scene& s) {
    original = s.CreateRoot("pole")->AddComponent<MeshRenderer>();
    original->SetColor(kRed);
    pool = s.CreateRoot("pool");
  }});
  w->scenes().LoadSceneNow(0);
  // The copy is made while the original has no property yet, so anything it showed later could
  // only have come through what the two share.
  copy = w->templates().Instantiate(original->object(), &pool->transform())->GetComponent<MeshRenderer>();
  ASSERT_NE(copy, nullptr);

  original->SetColorProperty(Renderer::kBaseColor, kHalfWhite);
  EXPECT_EQ(original->color(), kRed);
  EXPECT_TRUE(original->HasColorProperty("_BaseColor"));
  EXPECT_EQ(original->GetColorProperty("_BaseColor"), kHalfWhite);
  // The colours multiply channel by channel: (1, 0, 0, 1) times (1, 1, 1, 0.5) is (1, 0, 0, 0.5).
  EXPECT_EQ(original->drawColor(), Vec4(1, 0, 0, 0.5f)) << "the property tints: a red pole stays red";
  EXPECT_FALSE(copy->HasColorProperty("_BaseColor")) << "the copy shares the material, not the property";
  EXPECT_EQ(copy->drawColor(), kRed);
  // A property that was never set reads as all zeros, so HasColorProperty is what tells it from
  // one set to that value.
  EXPECT_EQ(original->GetColorProperty("_Other"), Vec4(0.0f));

  original->ClearColorProperty("_BaseColor");
  EXPECT_EQ(original->drawColor(), kRed);
}

TEST(MeshRenderer, PrimitiveNamesStandForBuiltInMeshes) {
  struct Case {
    const char* mesh;
    PrimitiveMesh primitive;
  };
  // Names match exactly, case included: "Cube" is no primitive, and neither is a model's own name.
  const Case cases[] = {{"cube", PrimitiveMesh::kCube},         {"sphere", PrimitiveMesh::kSphere},
                        {"cylinder", PrimitiveMesh::kCylinder}, {"capsule", PrimitiveMesh::kCapsule},
                        {"plane", PrimitiveMesh::kPlane},       {"quad", PrimitiveMesh::kQuad},
                        {"pole_yellow", PrimitiveMesh::kNone},  {"Cube", PrimitiveMesh::kNone}};
  for (const Case& c : cases) {
    MeshRenderer r;
    r.SetMesh(c.mesh);
    EXPECT_EQ(r.primitive(), c.primitive) << c.mesh;
  }
}

TEST(LineRenderer, KeepsTwoPointsByDefaultAndIgnoresIndicesOutsideTheList) {
  LineRenderer* line = nullptr;
  TestWorld w({[&](Scene& s) {
    Object* o = s.CreateRoot("wire");
    o->transform().SetPosition({10, 0, 0});
    line = o->AddComponent<LineRenderer>();
  }});
  w->scenes().LoadSceneNow(0);
  ASSERT_EQ(line->positionCount(), 2);
  line->SetPosition(0, {1, 2, 3});
  line->SetPosition(1, {4, 5, 6});
  // With two points the valid indices are 0 and 1. Writing to 2 or -1 changes nothing and does not
  // grow the list.
  line->SetPosition(2, {7, 7, 7});
  line->SetPosition(-1, {7, 7, 7});
  EXPECT_EQ(line->positions(), (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(line->GetPosition(1), Vec3(4, 5, 6));
  EXPECT_EQ(line->GetPosition(5), Vec3(0.0f));
  // Points are in world space by default, so the object's position at x = 10 does not shift them.
  // In local space the same point lands at 1 + 10 = 11.
  EXPECT_EQ(line->WorldPosition(0), Vec3(1, 2, 3));
  line->SetUseWorldSpace(false);
  EXPECT_EQ(line->WorldPosition(0), Vec3(11, 2, 3)) << "local points move with the object";
  // Growing the list fills the new places with zero points, and a negative count below empties it.
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(2), Vec3(0.0f));
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST(Animator, PlayingThePlayingStateKeepsItsTimeANewStateStartsAtZero) {
  Animator* hand = nullptr;
  // The last argument sets the step to 0.1 s, so five steps bring the state's time to 0.5.
  TestWorld w({[&](Scene& s) { hand = s.CreateRoot("hand")->AddComponent<Animator>(); }}, nullptr, 0.1);
  w->scenes().LoadSceneNow(0);
  EXPECT_EQ(hand->currentState(), "");
  hand->Play("Chainsaw");
  w.Steps(5);
  EXPECT_NEAR(hand->stateTime(), 0.5, 1e-9);
  hand->Play("Chainsaw");  // asked for every frame by a lesson
  w.Steps(1);
  EXPECT_EQ(hand->currentState(), "Chainsaw");
  // Had the repeated Play restarted the state, the time here would be 0.1.
  EXPECT_NEAR(hand->stateTime(), 0.6, 1e-9);
  hand->Play("Idle");
  EXPECT_EQ(hand->currentState(), "Idle");
  EXPECT_EQ(hand->stateTime(), 0.0);
  // An empty name is ignored: it neither clears the state nor replaces it.
  hand->Play("");
  EXPECT_EQ(hand->currentState(), "Idle");
  // A hidden hand keeps its gesture and its time does not run.
  hand->Play("MakeCable");
  w.Steps(2);
  hand->object().SetActive(false);
  w.Steps(3);
  hand->object().SetActive(true);
  EXPECT_EQ(hand->currentState(), "MakeCable");
  // Only the two steps before hiding count; the three hidden ones add nothing, and showing the
  // object again does not restart the state.
  EXPECT_NEAR(hand->stateTime(), 0.2, 1e-9);
}

// A forest of idle crowns costs nothing per frame: an animator whose pose is at rest leaves the frame's
// updates. A fall brings it back; once the crown is down its time stands still and so does its pose.
TEST(Animator, IdleAndLandedAnimatorsLeaveTheFramesUpdates) {
  std::vector<Animator*> crowns;
  TestWorld w({[&](Scene& s) {
                for (int i = 0; i < 3; ++i) crowns.push_back(s.CreateRoot("crown")->AddComponent<Animator>());
              }},
              nullptr, 0.1);
  w->scenes().LoadSceneNow(0);
  for (Animator* crown : crowns) crown->Play("Idle");
  w.Steps(2);
  EXPECT_EQ(w->updatingCount(), 0u);

  crowns[1]->Play("TreeFall");
  // Play itself puts the animator back among the updates, before any step has run.
  EXPECT_EQ(w->updatingCount(), 1u);
  w.Steps(5);
  EXPECT_NEAR(crowns[1]->stateTime(), 0.5, 1e-9);
  w.Steps(10);
  EXPECT_EQ(w->updatingCount(), 0u);
  const double landed = crowns[1]->stateTime();
  // Fifteen steps make 1.5 s, yet the time stops at 1.0, where the animator left the updates.
  EXPECT_NEAR(landed, 1.0, 1e-9);
  w.Steps(5);
  EXPECT_EQ(crowns[1]->stateTime(), landed);
  // The pose at the landing time equals the pose a minute in, so stopping the clock there loses no
  // movement.
  EXPECT_EQ(PoseOf("TreeFall", landed).Matrix(), PoseOf("TreeFall", 60.0).Matrix());
  EXPECT_EQ(crowns[0]->currentState(), "Idle");

  // A looping gesture never comes to rest.
  crowns[2]->Play("Chainsaw");
  w.Steps(30);
  EXPECT_EQ(w->updatingCount(), 1u);
  EXPECT_NEAR(crowns[2]->stateTime(), 3.0, 1e-9);
}

TEST(ParticleSystem, PlaysWhenShownUnlessToldOtherwiseAndStopsWhenHidden) {
  ParticleSystem* sparkle = nullptr;
  TestWorld w({[&](Scene& s) {
                Object* o = s.CreateRoot("sparkle");
                // Hidden before the component is added, so loading the scene does not start the
                // effect.
                o->SetActive(false);
                sparkle = o->AddComponent<ParticleSystem>();
              }},
              nullptr, 0.5);
  w->scenes().LoadSceneNow(0);
  EXPECT_FALSE(sparkle->isPlaying());
  sparkle->object().SetActive(true);
  EXPECT_TRUE(sparkle->isPlaying());
  w.Steps(2);
  // Two steps of 0.5 s each.
  EXPECT_DOUBLE_EQ(sparkle->time(), 1.0);
  sparkle->Play();
  EXPECT_DOUBLE_EQ(sparkle->time(), 1.0) << "playing on goes on";
  sparkle->Stop();
  EXPECT_FALSE(sparkle->isPlaying());
  sparkle->Play();
  // After Stop, Play starts again from zero, whereas Play on a running effect above left its time
  // alone.
  EXPECT_DOUBLE_EQ(sparkle->time(), 0.0);
  sparkle->object().SetActive(false);
  EXPECT_FALSE(sparkle->isPlaying());
}

}  // namespace
}  // namespace engine
