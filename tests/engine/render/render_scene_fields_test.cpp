// Drawing components read from scene data under their field names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/scene_reader.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Loads one object with four drawing components from JSON and checks each value through the
// component's getters, so a field registered under another name or bound to another member shows
// up here. The values are read after the scene has loaded, which is why the animator's default
// state is already current and the particle effect has had its chance to start.
TEST(RenderSceneFields, EveryFieldIsReadUnderItsName) {
  const Json doc = Json::parse(R"({"objects": [{"name": "pole", "components": [
      {"type": "MeshRenderer", "mesh": "cylinder", "color": [1, 1, 0]},
      {"type": "LineRenderer", "positions": [[0, 1, 0], [0, 1, 3], [1, 1, 3]], "startWidth": 0.15,
       "endWidth": 0.1, "useWorldSpace": false, "color": [0.2, 0.2, 0.2, 1]},
      {"type": "Animator", "defaultState": "Idle"},
      {"type": "ParticleSystem", "playOnAwake": false}]}]})");
  TestWorld* tw = nullptr;
  // The builder uses tw when the scene loads, not here, so tw has to be set before LoadSceneNow.
  TestWorld w({[&](Scene& s) { ReadScene(tw->world(), doc, "pole.json", s); }});
  tw = &w;
  Object* pole = w->scenes().LoadSceneNow(0)->Find("pole");
  ASSERT_NE(pole, nullptr);
  auto* mesh = pole->GetComponent<MeshRenderer>();
  EXPECT_EQ(mesh->mesh(), "cylinder");
  EXPECT_EQ(mesh->primitive(), PrimitiveMesh::kCylinder);
  // The data gives three numbers; the missing alpha becomes 1.
  EXPECT_EQ(mesh->color(), Vec4(1, 1, 0, 1));
  auto* line = pole->GetComponent<LineRenderer>();
  EXPECT_EQ(line->positions(), (std::vector<Vec3>{{0, 1, 0}, {0, 1, 3}, {1, 1, 3}}));
  EXPECT_FLOAT_EQ(line->startWidth(), 0.15f);
  EXPECT_FLOAT_EQ(line->endWidth(), 0.1f);
  // False is the informative value here: a line uses world space unless told otherwise, so a field
  // that was not read would leave this true.
  EXPECT_FALSE(line->useWorldSpace());
  EXPECT_EQ(line->color(), Vec4(0.2f, 0.2f, 0.2f, 1));
  auto* animator = pole->GetComponent<Animator>();
  EXPECT_EQ(animator->currentState(), "Idle") << "the default state plays from the start";
  EXPECT_FALSE(pole->GetComponent<ParticleSystem>()->isPlaying());
}

}  // namespace
}  // namespace engine
