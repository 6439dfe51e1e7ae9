// Pole feedback: transparency from the placement test, the energy bar, the price tag and the sparkles
// over the last poles of chains.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/content_pack.h"
#include "engine/data/template_library.h"
#include "engine/physics/box_collider.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/network/electric_pole.h"
#include "game/network/visuals/electric_level_display.h"
#include "game/network/visuals/pole_transparency_controller.h"
#include "game/network/visuals/price_panel.h"
#include "game/network/visuals/sparkles_pool.h"
#include "game/register_game_components.h"
#include "game/trees/interactive_tree.h"
#include "network_world.h"

namespace game {
namespace {

using engine::Vec3;
using engine::Vec4;

using testing_support::Registry;
// Pole visuals run in a real World with the shipped layers and templates, and the tests read the
// result from renderers, images, texts and particle systems. Transparency is worked out once a
// frame, so those tests move something, step, and then look. The level bar and price tag are
// called directly and answer at once. The sparkle pool listens to two static ElectricPole events,
// which most of its tests raise by hand, while the last one lets a real chain of poles raise them.
constexpr auto SetFields = testing_support::SetSceneFields;

// The shipped content's layers and templates, a camera, flat ground, and whatever the test adds.
class VisualsWorld {
 public:
  VisualsWorld() {
    engine::ContentPack pack = engine::LoadContentPack(WF_CONTENT_DIR);
    // The process ID keeps test processes that run side by side out of each other's data. Two of
    // these worlds alive in one process would share the directory.
    dataDir_ = std::filesystem::temp_directory_path() / ("wf-visuals-" + std::to_string(::getpid()));
    engine::WorldConfig config = engine::MakeWorldConfig(pack, &Registry(), dataDir_, 7);
    config.sceneList = {"visuals"};
    // Runs when scene 0 is loaded below. The camera's place matters beyond the picture: the price
    // tag test computes its expected direction from (0, 20, -12).
    config.sceneBuilder = [](int, const std::string&, engine::Scene& s) {
      engine::Object* camera = s.CreateRoot("Main Camera");
      camera->transform().SetPosition({0, 20, -12});
      camera->transform().SetRotation(engine::QuatFromEulerDegrees({60, 0, 0}));
      camera->AddComponent<engine::Camera>();
      engine::Object* ground = s.CreateRoot("Ground");
      ground->SetLayer(s.world().layers().ByName("Ground"));
      auto* box = ground->AddComponent<engine::BoxCollider>();
      box->SetCenter({0, -0.5f, 0});
      box->SetSize({100, 1, 100});
    };
    world_ = std::make_unique<engine::World>(std::move(config));
    scene_ = world_->scenes().LoadSceneNow(0);
    // One frame passes before a test adds its objects, so these join a scene that is already
    // running.
    world_->Step();
  }
  ~VisualsWorld() {
    // The world goes first, so that it is no longer using the directory when that is removed. The
    // error code keeps a failed removal from throwing out of the destructor.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  engine::World& world() { return *world_; }
  engine::Scene& scene() { return *scene_; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world_->Step();
  }

  // The common parent is created on first use, so scenes without props have no such object. `at`
  // is a world position and is set after the template has been instantiated.
  engine::Object* Place(const std::string& templ, Vec3 at) {
    if (!props_) props_ = scene_->CreateRoot("Props");
    engine::Object* o = world_->templates().Instantiate(world_->templates().Get(templ), &props_->transform());
    o->transform().SetPosition(at);
    return o;
  }

  /// A pole as the templates make one: the pole on the root with two attachment points, its touch
  /// collider and body on the "Mesh" child, and the transparency control on the body's renderer.
  ElectricPole& AddPole(const std::string& name, Vec3 at, bool withRenderer = true) {
    engine::Object* root = scene_->CreateRoot(name);
    root->transform().SetPosition(at);
    engine::Object* mesh = root->CreateChild("Mesh");
    mesh->SetLayer(world_->layers().ByName("Interactive"));
    auto* box = mesh->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetSize({0.8f, 2, 0.8f});
    mesh->AddComponent<engine::MeshRenderer>()->SetColor({1.0f, 0.8f, 0.1f, 1.0f});
    engine::Object* targets = root->CreateChild("Targets");
    targets->transform().SetLocalPosition({0, 2.1f, 0});
    targets->CreateChild("Left")->transform().SetLocalPosition({-0.4f, 0, 0});
    targets->CreateChild("Right")->transform().SetLocalPosition({0.4f, 0, 0});
    auto* pole = root->AddComponent<ElectricPole>();
    // The targets are given as paths from the pole's root name, so each pole in a scene needs a
    // name of its own. The mask includes "Interactive", the layer of the pole's own collider, and
    // yet a pole standing alone must come out opaque.
    SetFields(*pole, {{"_obstacleMask", {"Default", "Interactive", "Obstacle"}},
                      {"_targets", {name + "/Targets/Left", name + "/Targets/Right"}}});
    auto* control = root->AddComponent<PoleTransparencyController>();
    // Without this the control has no renderer to write to, a case that one test asks for on
    // purpose.
    if (withRenderer) SetFields(*control, {{"_ren", name + "/Mesh"}});
    return *pole;
  }
  engine::MeshRenderer& BodyOf(ElectricPole& pole) {
    return *pole.object().FindChild("Mesh")->GetComponent<engine::MeshRenderer>();
  }
  PoleTransparencyController& ControlOf(ElectricPole& pole) {
    return *pole.object().GetComponent<PoleTransparencyController>();
  }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
  engine::Scene* scene_ = nullptr;
  engine::Object* props_ = nullptr;
};

// These are values of the "_BaseColor" property laid over the renderer, not of its material
// colour. They are white in both states, and only the alpha differs.
const Vec4 kOpaque(1, 1, 1, 1);
const Vec4 kHalf(1, 1, 1, 0.5f);

// [SECTION] Transparency

TEST(PoleTransparency, FollowsTheFootprintFrameByFrameWithoutTouchingTheMaterial) {
  VisualsWorld w;
  w.Place("rock", {5, 0, 0});
  ElectricPole& pole = w.AddPole("Pole", {0, 0, 0});
  engine::MeshRenderer& body = w.BodyOf(pole);
  w.Steps(1);
  EXPECT_FALSE(w.ControlOf(pole).IsTransparent());

  // Setting the position evaluates nothing by itself, so the old state has to hold until the next
  // step.
  pole.transform().SetPosition({5, 0, 0});
  EXPECT_FALSE(w.ControlOf(pole).IsTransparent()) << "changes only with the next frame";
  w.Steps(1);
  EXPECT_TRUE(w.ControlOf(pole).IsTransparent());
  EXPECT_EQ(body.GetColorProperty("_BaseColor"), kHalf);

  pole.transform().SetPosition({0, 0, 3});
  w.Steps(1);
  EXPECT_FALSE(w.ControlOf(pole).IsTransparent());
  EXPECT_EQ(body.GetColorProperty("_BaseColor"), kOpaque);
  // The yellow given in AddPole is unchanged after a full change to transparent and back, so the
  // effect works through the property alone.
  EXPECT_EQ(body.color(), Vec4(1.0f, 0.8f, 0.1f, 1.0f));
}

// A write leaves no trace when it repeats the same value, so the test clears the property itself.
// If it is still absent three blocked frames later, nothing was written in them.
TEST(PoleTransparency, WritesTheRendererOnlyWhenTheStateChanges) {
  VisualsWorld w;
  w.Place("rock", {5, 0, 0});
  ElectricPole& pole = w.AddPole("Pole", {0, 0, 0});
  engine::MeshRenderer& body = w.BodyOf(pole);
  w.Steps(3);
  // Opaque from the start: nothing was ever written.
  EXPECT_FALSE(body.HasColorProperty("_BaseColor"));

  pole.transform().SetPosition({5, 0, 0});
  w.Steps(1);
  ASSERT_TRUE(body.HasColorProperty("_BaseColor"));
  // Wiped behind the control's back: further blocked frames must not write it again.
  body.ClearColorProperty("_BaseColor");
  w.Steps(3);
  EXPECT_FALSE(body.HasColorProperty("_BaseColor"));

  // Coming back to a free spot writes an opaque value; it does not just remove the property.
  pole.transform().SetPosition({0, 0, 0});
  w.Steps(1);
  EXPECT_EQ(body.GetColorProperty("_BaseColor"), kOpaque);
}

TEST(PoleTransparency, AWireAcrossAnUncutTreeKeepsThePoleTransparentUntilTheTreeIsCut) {
  VisualsWorld w;
  engine::Object* tree = w.Place("tree", {0, 0, 2});
  ElectricPole& pole = w.AddPole("Pole", {0, 0, 4});
  // The wire source: attachment points of a parent 4 units away, across the tree.
  engine::Object* parent = w.scene().CreateRoot("Parent");
  std::vector<engine::Transform*> source = {&parent->CreateChild("Left")->transform(),
                                            &parent->CreateChild("Right")->transform()};
  // Same height and spacing as the targets in AddPole, so the wires run level from z = 0 to z = 4
  // and pass the tree at z = 2 halfway. The pole itself stands on free ground, which leaves the
  // wires as the only thing blocked.
  source[0]->SetPosition({-0.4f, 2.1f, 0});
  source[1]->SetPosition({0.4f, 2.1f, 0});
  pole.SetLineRendererPositions(source);
  w.Steps(1);
  EXPECT_TRUE(w.ControlOf(pole).IsTransparent());

  tree->GetComponent<InteractiveTree>()->Cut(false);
  w.Steps(1);
  EXPECT_FALSE(w.ControlOf(pole).IsTransparent());
  EXPECT_EQ(w.BodyOf(pole).GetColorProperty("_BaseColor"), kOpaque);
}

// The rock lies right under the pole, so with a renderer set it would have turned transparent. The
// second control sits on an object with no pole to ask. Both have to get through their frames
// without a change.
TEST(PoleTransparency, WithoutARendererOrAPoleTheStepDoesNothing) {
  VisualsWorld w;
  w.Place("rock", {0, 0, 0});
  ElectricPole& pole = w.AddPole("Pole", {0, 0, 0}, /*withRenderer=*/false);
  engine::Object* bare = w.scene().CreateRoot("NoPole");
  auto* lone = bare->AddComponent<PoleTransparencyController>();
  w.Steps(2);
  EXPECT_FALSE(w.ControlOf(pole).IsTransparent());
  EXPECT_FALSE(w.BodyOf(pole).HasColorProperty("_BaseColor"));
  EXPECT_FALSE(lone->IsTransparent());
}

// [SECTION] Energy bar and price tag

TEST(ElectricLevelDisplayTest, ShowsTheLevelAsTheFillAmount) {
  VisualsWorld w;
  engine::Object* bar = w.scene().CreateRoot("Bar");
  auto* fill = bar->CreateChild("Fill")->AddComponent<engine::Image>();
  auto* display = bar->AddComponent<ElectricLevelDisplay>();
  SetFields(*display, {{"_fill", "Bar/Fill"}});
  // The comparison allows 4 float steps, about 3e-8 at this size, while 0.1 is 7e-8 away. A bar
  // that rounded the level to 0.1 would therefore fail.
  display->SetValue(0.09999993f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.09999993f);
  display->SetValue(1.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);

  // Its `_fill` was never set, so SetValue has to cope with a null image.
  auto* without = w.scene().CreateRoot("Empty")->AddComponent<ElectricLevelDisplay>();
  without->SetValue(0.5f);
  EXPECT_EQ(without->Fill(), nullptr);
}

class PriceTagTest : public ::testing::Test {
 protected:
  PriceTagTest() {
    engine::Object* root = w.scene().CreateRoot("Tag");
    root->transform().SetPosition({3, 3.1f, 5});
    bg = root->CreateChild("Background")->AddComponent<engine::Image>();
    text = root->CreateChild("Price")->AddComponent<engine::Text>();
    // Added after both children and given no fields, so the panel has to find its image and text
    // by itself, and they must already exist for that.
    tag = root->AddComponent<PricePanel>();
  }
  VisualsWorld w;
  engine::Image* bg = nullptr;
  engine::Text* text = nullptr;
  PricePanel* tag = nullptr;
};

// No frame is stepped here: the tag must be hidden from the moment it is added, and each call must
// take effect immediately.
TEST_F(PriceTagTest, HiddenFromCreationThenShowsThePriceAndHidesAgain) {
  EXPECT_EQ(tag->PriceText(), text);
  EXPECT_EQ(tag->Background(), bg);
  EXPECT_FALSE(text->enabled());
  EXPECT_FALSE(bg->enabled());

  tag->EnablePriceTag(150);
  EXPECT_EQ(text->text(), "150");
  EXPECT_TRUE(text->enabled());
  EXPECT_TRUE(bg->enabled());
  EXPECT_TRUE(tag->IsShown());

  tag->DisablePriceTag();
  EXPECT_FALSE(text->enabled());
  EXPECT_FALSE(bg->enabled());
  EXPECT_FALSE(tag->IsShown());
}

TEST_F(PriceTagTest, TiltsTowardsTheCameraWithoutTurningSidewaysAndFacesItWithItsText) {
  tag->EnablePriceTag(100);
  const engine::Transform& t = tag->transform();
  // The camera stood at (0, 20, -12); the tag looks at (its own x, 20, -12), then turns half round.
  const Vec3 towardsCamera = glm::normalize(Vec3(3, 20, -12) - t.position());
  EXPECT_NEAR(t.forward().x, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(t.forward(), -towardsCamera), 1.0f, 1e-5f);
  EXPECT_NEAR(t.up().x, 0.0f, 1e-5f);
  // The forward direction alone would also allow a tag that hangs upside down; an upward y rules
  // that out.
  EXPECT_GT(t.up().y, 0.0f);
}

// [SECTION] Sparkles

class SparklesTest : public ::testing::Test {
 protected:
  SparklesTest() {
    // Inactive while its field is set, as scene data is read before anything comes alive.
    engine::Object* root = w.scene().CreateRoot("Sparkles");
    root->SetActive(false);
    sparkles = root->AddComponent<SparklesPool>();
    SetFields(*sparkles, {{"_sparklesPref", "template:sparkles"}});
    root->SetActive(true);
    // The poles are only built here and start no effects. Each test chooses which of them to
    // announce as the last of a chain.
    for (int i = 0; i < 6; ++i)
      poles.push_back(&w.AddPole("Last" + std::to_string(i), {static_cast<float>(2 * i), 0, 7}));
  }
  // Effects are children of the pool's object and stay there while unused, so the active ones have
  // to be counted; the number of children would give the pool's size.
  int Active() const {
    int n = 0;
    for (const auto& child : sparkles->object().children()) n += child->activeSelf() ? 1 : 0;
    return n;
  }
  VisualsWorld w;
  SparklesPool* sparkles = nullptr;
  std::vector<ElectricPole*> poles;
};

TEST_F(SparklesTest, SixLastPolesGrowThePoolOfFiveByOneAndEachEffectPlaysAbove) {
  EXPECT_EQ(sparkles->PoolSize(), SparklesPool::kDefaultPoolSize);
  EXPECT_EQ(Active(), 0);
  // Five effects cover the first five poles. The sixth finds none free, so the pool has to add one
  // and must not take an effect away from another pole.
  for (ElectricPole* pole : poles) ElectricPole::LastPolePlacedOnGround.Raise(pole);
  EXPECT_EQ(sparkles->PoolSize(), 6);
  EXPECT_EQ(Active(), 6);
  for (ElectricPole* pole : poles) {
    engine::ParticleSystem* effect = sparkles->SparkleOf(pole);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isPlaying());
    // The effect sits 3 units above the pole's root: the pole at (8, 0, 7) gets its effect at (8,
    // 3, 7).
    EXPECT_EQ(effect->transform().position(), pole->transform().position() + Vec3(0, 3, 0));
  }
}

TEST_F(SparklesTest, RemovalStopsAndHidesTheEffectWhichIsThenReused) {
  ElectricPole::LastPolePlacedOnGround.Raise(poles[0]);
  ElectricPole::LastPolePlacedOnGround.Raise(poles[1]);
  engine::ParticleSystem* first = sparkles->SparkleOf(poles[0]);
  ASSERT_NE(first, nullptr);

  ElectricPole::LastPoleRemoved.Raise(poles[0]);
  // Stopping, hiding and forgetting the pole are checked one by one, since an effect that is
  // hidden but still assigned could not be given to another pole.
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(first->object().activeSelf());
  EXPECT_EQ(sparkles->SparkleOf(poles[0]), nullptr);
  EXPECT_EQ(Active(), 1);

  ElectricPole::LastPolePlacedOnGround.Raise(poles[2]);
  // Three effects have never been used at this point, yet the one just freed is expected: a free
  // effect is taken in pool order, not by how long it has been idle.
  EXPECT_EQ(sparkles->SparkleOf(poles[2]), first);
  EXPECT_EQ(sparkles->PoolSize(), SparklesPool::kDefaultPoolSize);
}

// Pole 3 was never announced, so there is nothing to stop, and the effect of pole 0 must not be
// taken in its place.
TEST_F(SparklesTest, RemovalOfAPoleWithoutAnEffectChangesNothing) {
  ElectricPole::LastPolePlacedOnGround.Raise(poles[0]);
  ElectricPole::LastPoleRemoved.Raise(poles[3]);
  EXPECT_EQ(Active(), 1);
  EXPECT_TRUE(sparkles->SparkleOf(poles[0])->isPlaying());
  EXPECT_EQ(sparkles->PoolSize(), SparklesPool::kDefaultPoolSize);
}

// If the second event took another effect, the single removal at the end would leave one of the
// two playing with no pole left to stop it.
TEST_F(SparklesTest, APolePlantedTwiceKeepsOneEffect) {
  ElectricPole::LastPolePlacedOnGround.Raise(poles[0]);
  ElectricPole::LastPolePlacedOnGround.Raise(poles[0]);
  EXPECT_EQ(Active(), 1);
  ElectricPole::LastPoleRemoved.Raise(poles[0]);
  EXPECT_EQ(Active(), 0);
}

// The event is static and is raised whether or not the pool is enabled, so disabling it has to end
// the pool's own subscription.
TEST_F(SparklesTest, ADisabledPoolNoLongerListens) {
  sparkles->SetEnabled(false);
  ElectricPole::LastPolePlacedOnGround.Raise(poles[0]);
  EXPECT_EQ(sparkles->SparkleOf(poles[0]), nullptr);
  EXPECT_EQ(Active(), 0);
}

TEST(SparklesOnAChain, TheTenthYellowPoleSparklesUntilTheChainsawTakesItAway) {
  network_test::NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  engine::Object* root = w.scene().CreateRoot("Sparkles");
  // Inactive until the field is set, so that the template is known when the pool comes alive.
  root->SetActive(false);
  auto* sparkles = root->AddComponent<SparklesPool>();
  w.SetField(*sparkles, "_sparklesPref", "template:sparkles");
  root->SetActive(true);

  ElectricPole* pole = w.Drag(w.station(0), {0, 0, 2.5f}, InteractionMode::YellowPolePlant);
  // The first pole is planted above from the station, and these nine rounds plant the other nine.
  // Each round first checks that pole i - 1 has no sparkle and then drags from it. Pole i stands
  // at z = 2.5 * i, so the tenth is at 25.
  for (int i = 2; i <= 10; ++i) {
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(sparkles->SparkleOf(pole), nullptr) << "pole " << i - 1 << " can still feed";
    pole = w.Drag(*pole, {0, 0, 2.5f * static_cast<float>(i)}, InteractionMode::YellowPolePlant);
  }
  ASSERT_NE(pole, nullptr);
  engine::ParticleSystem* effect = sparkles->SparkleOf(pole);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->transform().position(), pole->transform().position() + Vec3(0, 3, 0));

  pole->BeginInteract({InteractionMode::TreeCut, pole->transform().position()});
  // A removed pole is deactivated and not destroyed, so `pole` can still serve as the key for the
  // lookup at the end.
  EXPECT_FALSE(pole->object().activeSelf());
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_FALSE(effect->object().activeSelf());
  EXPECT_EQ(sparkles->SparkleOf(pole), nullptr);
}

}  // namespace
}  // namespace game
