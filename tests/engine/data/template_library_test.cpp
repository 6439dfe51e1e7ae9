// Object templates: read once, never alive, copied with their references remapped inside the copy, and
// alive only where a copy lands in a live, active place.
#include "engine/data/template_library.h"

#include <gtest/gtest.h>

#include "engine/data/data_world.h"

namespace fixture {
namespace {

using engine::Object;
using engine::Scene;

// Passes null through, so a failed lookup shows up as a null marker when pointers are compared. A
// caller that reads a field of the result needs an object that has a Marker.
Marker* MarkerOf(Object* o) { return o ? o->GetComponent<Marker>() : nullptr; }

// The pole template's references, checked on one of its copies: inside ones point into `copy`,
// outside ones (the crown template) are kept.
void ExpectPoleCopy(engine::World& world, Object* copy) {
  // The ASSERT macros return from this helper alone, which is why it returns void; the calling
  // test carries on after a failure here.
  ASSERT_NE(copy, nullptr);
  Object& original = world.templates().Get("pole");
  Object& crown = world.templates().Get("crown");
  // Copying must yield a new object; if the template itself came back, the reference checks below
  // would pass without any remapping.
  ASSERT_NE(copy, &original);
  Object* head = copy->FindChild("Head");
  Object* wire = copy->FindChild("Wire");
  ASSERT_TRUE(head && wire);
  EXPECT_EQ(copy->name(), "Pole");
  EXPECT_EQ(copy->layer(), 9);
  EXPECT_EQ(copy->transform().localPosition(), engine::Vec3(0, 1, 0));
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(wire->activeSelf());
  ASSERT_EQ(copy->components().size(), 2u);
  EXPECT_EQ(MarkerOf(copy)->id, 10);
  EXPECT_FALSE(MarkerOf(wire)->enabled());

  Linker* l = copy->GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->target, head);
  EXPECT_EQ(l->anchor, &wire->transform());
  EXPECT_EQ(l->marker, MarkerOf(head));
  // The list mixes both cases: crown lies outside the template and is kept, while the entry for
  // the template's own root becomes the root of the copy.
  EXPECT_EQ(l->targets, (std::vector<Object*>{&crown, copy}));
  EXPECT_EQ(l->markers, (std::vector<Marker*>{MarkerOf(head), MarkerOf(&crown)}));
  ASSERT_EQ(l->slots.size(), 1u);
  EXPECT_EQ(l->slots[0].reward, 1);
  // Remapping also has to reach arrays inside records, not just the component's direct fields.
  EXPECT_EQ(l->slots[0].members, (std::vector<Marker*>{MarkerOf(wire), MarkerOf(&crown)}));
  EXPECT_EQ(l->button.object, head);
  EXPECT_EQ(l->button.Get(), MarkerOf(head));
}

TEST(TemplateLibrary, ReadsATemplateOnceAndNeverBringsItAlive) {
  DataWorld w;
  Object& pole = w->templates().Get("pole");
  EXPECT_EQ(&w->templates().Get("pole"), &pole);
  // Scene 1 holds copies of pole. Loading it and running a frame wakes those copies, and the
  // original must stay untouched by that.
  w->scenes().LoadSceneNow(1);
  w->Step();
  EXPECT_EQ(pole.scene(), nullptr);
  EXPECT_FALSE(pole.IsLive());
  EXPECT_EQ(MarkerOf(&pole)->awakes, 0);
  EXPECT_EQ(MarkerOf(pole.FindChild("Head"))->awakes, 0);
  // A missing template is a null from TryGet but an exception from Get.
  EXPECT_EQ(w->templates().TryGet("nope"), nullptr);
  EXPECT_THROW(w->templates().Get("nope"), engine::SceneDataError);
}

TEST(TemplateLibrary, CopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  DataWorld w;
  Scene* s = w->scenes().LoadSceneNow(0);
  Object* parent = s->Find("Managers/Target");
  Object* copy = w->templates().Instantiate(w->templates().Get("pole"), &parent->transform());
  ExpectPoleCopy(w.world(), copy);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->scene(), s);
  EXPECT_EQ(s->Find("Managers/Target/Pole/Head"), copy->FindChild("Head"));

  // A copy of that copy: references into the first copy now lead into the second.
  Object* again = w->templates().Instantiate(*copy, &parent->transform());
  // The same checks hold for the second copy because they look for its own Head and Wire; a
  // reference still leading into the first copy would fail them.
  ExpectPoleCopy(w.world(), again);
  // References to objects outside the copied subtree stay as they were.
  Linker* links = s->Find("Links")->GetComponent<Linker>();
  // Any object can be the source, not just a template. The objects Links refers to here sit under
  // Managers, outside the copied subtree, so the copy shares them with the original.
  Object* linksCopy = w->templates().Instantiate(*s->Find("Links"), &parent->transform());
  EXPECT_EQ(linksCopy->GetComponent<Linker>()->target, links->target);
  EXPECT_EQ(linksCopy->GetComponent<Linker>()->slots[1].members, links->slots[1].members);
}

// One place to put a copy of pole, and whether it should wake there immediately.
struct Placement {
  const char* name;
  const char* parent;  // path in scene 0; "" for none (the active scene's roots)
  bool activeScene;
  bool live;  // the copy's active parts awake at once
};

class TemplatePlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(TemplatePlacement, CopyComesAliveOnlyInALiveActivePlace) {
  const Placement& c = GetParam();
  DataWorld w;
  Scene* s = w->scenes().LoadSceneNow(0);
  if (c.activeScene) w->scenes().SetActiveScene(s->ref());
  Object* parent = *c.parent ? s->Find(c.parent) : nullptr;
  Object* copy =
      w->templates().Instantiate(w->templates().Get("pole"), parent ? &parent->transform() : nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), parent);
  // Without a parent the copy is added to the active scene as its last root.
  if (!parent) {
    EXPECT_EQ(s->roots().back().get(), copy);
  }
  int awake = c.live ? 1 : 0;
  EXPECT_EQ(MarkerOf(copy)->awakes, awake);
  EXPECT_EQ(MarkerOf(copy)->enables, awake);
  EXPECT_EQ(MarkerOf(copy->FindChild("Head"))->awakes, awake);
  // Wire is inactive in the template itself, so it sleeps wherever the copy lands.
  EXPECT_EQ(MarkerOf(copy->FindChild("Wire"))->awakes, 0);
  // In the inactive place the wake-up is only put off: activating the parent takes the copy from 0
  // awakes to 1, while Wire stays at 0 because its own flag is still off.
  if (parent && !parent->activeSelf()) {
    parent->SetActive(true);
    EXPECT_EQ(MarkerOf(copy)->awakes, 1);
    EXPECT_EQ(MarkerOf(copy->FindChild("Wire"))->awakes, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, TemplatePlacement,
                         ::testing::Values(Placement{"LiveActiveParent", "Managers/Target", false, true},
                                           Placement{"InactiveParent", "Managers/Hidden", false, false},
                                           Placement{"ActiveSceneRoot", "", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateLibrary, CopyUnderATemplateOrNowhereStaysAsleep) {
  DataWorld w;
  Object& crown = w->templates().Get("crown");
  // A parent inside a template belongs to no scene, so the copy has none either and does not wake.
  Object* inTemplate = w->templates().Instantiate(w->templates().Get("pole"), &crown.transform());
  ASSERT_NE(inTemplate, nullptr);
  EXPECT_EQ(inTemplate->scene(), nullptr);
  EXPECT_EQ(MarkerOf(inTemplate)->awakes, 0);
  // No parent and no active scene: nothing is made.
  EXPECT_EQ(w->templates().Instantiate(w->templates().Get("pole"), nullptr), nullptr);
  // Copy attaches the result to nothing, so the returned pointer is its owner and has to live
  // through the checks.
  auto detached = w->templates().Copy(w->templates().Get("pole"));
  ExpectPoleCopy(w.world(), detached.get());
  EXPECT_EQ(MarkerOf(detached.get())->awakes, 0);
}

TEST(TemplateLibrary, SceneFileCopiesTakeOverridesAndAdditionsAndWakeWithTheScene) {
  DataWorld w;
  // Stays at -1 if the wrapped builder never runs, which tells that case apart from a true count
  // of 0.
  int awakeWhileBuilding = -1;
  auto config = engine::MakeWorldConfig(w.pack(), &w->registry(), w->config().dataDir / "second", 7);
  auto build = config.sceneBuilder;
  // Wraps the pack's own builder to look at the copy between building and waking. The lambda holds
  // references to build and awakeWhileBuilding, so both are declared before the world that calls
  // it.
  config.sceneBuilder = [&](int index, const std::string& name, Scene& scene) {
    build(index, name, scene);
    awakeWhileBuilding = MarkerOf(scene.Find("Poles/Pole"))->awakes;
  };
  engine::World world(std::move(config));
  Scene* s = world.scenes().LoadSceneNow(1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(awakeWhileBuilding, 0);

  // Each world has its own template library, so the references have to be checked against the
  // second world and not against w.
  ExpectPoleCopy(world, s->Find("Poles/Pole"));
  EXPECT_EQ(MarkerOf(s->Find("Poles/Pole"))->awakes, 1);

  Object* second = s->Find("Poles/Second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->layer(), 10);
  EXPECT_EQ(second->transform().localPosition(), engine::Vec3(5, 0, 0));
  // The template's two components come first and the one added by the scene file comes after them,
  // at index 2. Children follow the same order: Head, Wire, then Extra.
  ASSERT_EQ(second->components().size(), 3u);
  EXPECT_EQ(dynamic_cast<Marker*>(second->components()[2].get())->id, 40);
  ASSERT_EQ(second->children().size(), 3u);
  EXPECT_EQ(second->children()[2]->name(), "Extra");
  EXPECT_EQ(second->GetComponent<Linker>()->target, second->FindChild("Head"));

  Linker* poles = s->Find("Poles")->GetComponent<Linker>();
  EXPECT_EQ(poles->marker, MarkerOf(s->Find("Poles/Second/Head")));
  // A reference to a template from the scene leads to the template itself, not to one of the
  // copies placed in that scene.
  EXPECT_EQ(poles->target, &world.templates().Get("pole"));
  EXPECT_EQ(MarkerOf(s->Find("Shelf/Pole"))->awakes, 0);
}

}  // namespace
}  // namespace fixture
