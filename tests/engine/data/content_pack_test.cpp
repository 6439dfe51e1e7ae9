// The content pack: the scene list and layers of scenes.json, and worlds built from them.
#include "engine/data/content_pack.h"

#include <gtest/gtest.h>

#include "engine/data/data_world.h"

namespace fixture {
namespace {

TEST(ContentPack, ReadsScenesAndLayersAndRunsAWorld) {
  DataWorld w;
  const engine::ContentPack& pack = w.pack();
  EXPECT_EQ(pack.sceneList, (std::vector<std::string>{"scenes/all_fields.json", "scenes/copies.json"}));
  EXPECT_EQ(pack.layers.ByName("Default"), 0);
  EXPECT_EQ(pack.layers.ByName("UI"), 5);
  EXPECT_EQ(pack.layers.ByName("Obstacle"), 10);
  // -1 marks a name the pack does not define; 0 could not, being the number of Default.
  EXPECT_EQ(pack.layers.ByName("Water"), -1);
  EXPECT_EQ(pack.loopStart, 1);  // no "loopFrom": play loops from the first map

  EXPECT_EQ(w->scenes().sceneCount(), 2);
  EXPECT_EQ(w->layers().ByName("Ground"), 8);
  EXPECT_EQ(w->config().contentDir, FixtureContent());
  EXPECT_EQ(w->config().seed, 7u);
  // Scene indexes follow sceneList from zero, so 1 is scenes/copies.json.
  engine::Scene* s = w->scenes().LoadSceneNow(1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "scenes/copies.json");
  EXPECT_NE(s->Find("Poles/Second/Extra"), nullptr);
}

// A folder under the packs fixtures and the exact text that loading it must raise.
struct BadPack {
  const char* dir;
  const char* message;
};

class ContentPackErrors : public ::testing::TestWithParam<BadPack> {};

// A load that returns reaches FAIL, and an exception of another type is not caught here, so it
// fails the test through GoogleTest. The whole message is compared, so a change to its wording,
// field path or quoted value has to be made in the table too.
TEST_P(ContentPackErrors, NameTheFault) {
  try {
    engine::LoadContentPack(DataFixtures() / "packs" / GetParam().dir);
    FAIL() << "no error for " << GetParam().dir;
  } catch (const engine::SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// The escaping path names a scenes.json that does exist, as the missing_scene case reads it, so
// the refusal comes from leaving the folder and not from an absent file. For layers, 40 lies
// beyond 31, while 8 is in range and refused only because Floor already holds it.
INSTANTIATE_TEST_SUITE_P(
    Packs, ContentPackErrors,
    ::testing::Values(
        BadPack{"missing_scene",
                "missing_scene/scenes.json: field 'scenes[0]': no scene file missing_scene/scenes/none.json"},
        BadPack{"escaping_scene",
                "escaping_scene/scenes.json: field 'scenes[0]': a scene file path stays inside the content "
                "folder, "
                "found \"../missing_scene/scenes.json\""},
        BadPack{
            "layer_range",
            "layer_range/scenes.json: field 'layers.Water': expected a layer number from 0 to 31, found 40"},
        BadPack{"layer_twice",
                "layer_twice/scenes.json: field 'layers.Ground': layer 8 is already named 'Floor'"},
        BadPack{"no_list", "no_list/scenes.json: field 'scene': unknown field"},
        BadPack{"absent", "absent/scenes.json: no such file"},
        BadPack{"loop_from_start",
                "loop_from_start/scenes.json: field 'loopFrom': expected a scene file of the list after the "
                "first, found \"scenes/a.json\""},
        BadPack{"loop_from_unlisted",
                "loop_from_unlisted/scenes.json: field 'loopFrom': expected a scene file of the list after the "
                "first, found \"scenes/c.json\""}));

}  // namespace
}  // namespace fixture
