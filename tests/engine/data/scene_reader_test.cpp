// Reading scene files: every kind of value lands where the file says, and every fault in a file is
// reported with the file, the object and the field.
#include "engine/data/scene_reader.h"

#include <gtest/gtest.h>

#include "engine/data/data_world.h"
#include "engine/data/template_library.h"
#include "engine/registry/component_registry.h"

namespace fixture {
namespace {

using engine::Object;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Returns the n-th component of type T in the object's order, counted from 0, or null when there
// are fewer. The count drops only on a component that passes the cast, since && stops before n--
// otherwise: Nth<Probe>(o, 1) skips one Probe and any number of other components.
template <class T>
T* Nth(Object* o, int n) {
  for (auto& c : o->components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && n-- == 0) return t;
  return nullptr;
}

TEST(SceneReader, ReadsObjectsTransformsAndPlainValues) {
  DataWorld w;
  Scene* s = w->scenes().LoadSceneNow(0);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->roots().size(), 4u);

  Object* managers = s->Find("Managers");
  ASSERT_NE(managers, nullptr);
  EXPECT_EQ(managers->layer(), 9);
  EXPECT_EQ(managers->transform().localPosition(), Vec3(1, 2, 3));
  // The rotation is checked by what it does: it must turn +Z onto +X, a quarter turn about Y.
  // Comparing quaternions directly would tell q from -q, which are the same rotation, and would
  // leave no room for rounding.
  EXPECT_NEAR(glm::length(managers->transform().localRotation() * Vec3(0, 0, 1) - Vec3(1, 0, 0)), 0.0f,
              1e-5f);
  EXPECT_EQ(managers->transform().localScale(), Vec3(2, 2, 2));
  EXPECT_TRUE(managers->activeSelf());
  EXPECT_FALSE(s->Find("Managers/Hidden")->activeSelf());
  EXPECT_EQ(s->Find("Links")->transform().localScale(), Vec3(1, 1, 1));

  Probe* p = Nth<Probe>(managers, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, -7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hello");
  EXPECT_EQ(p->size, Vec2(1, 2));
  EXPECT_EQ(p->offset, Vec3(1, 2, 3));
  EXPECT_EQ(p->tint, Vec4(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(p->shade, Shade::Vivid);
  // Layers 8 and 10 each set the bit of their own number, so the mask is 256 + 1024 = 1280.
  EXPECT_EQ(p->mask.bits, (1u << 8) | (1u << 10));
  EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(p->enabled());

  // The second Probe on the same object shows that two components of one type keep separate values
  // and separate enabled flags.
  Probe* quiet = Nth<Probe>(managers, 1);
  ASSERT_NE(quiet, nullptr);
  EXPECT_FALSE(quiet->enabled());
  EXPECT_EQ(quiet->tint, Vec4(0, 0, 0, 0.5f));
  EXPECT_EQ(quiet->mask.bits, 0u);
  EXPECT_EQ(quiet->count, 0);

  // Alive exactly where the scene is active.
  EXPECT_EQ(s->Find("Managers/Target")->GetComponent<Marker>()->awakes, 1);
  // Hidden is itself inactive, so loading the scene leaves its Marker at zero awakes while
  // Target's Marker has already had its one.
  EXPECT_EQ(s->Find("Managers/Hidden")->GetComponent<Marker>()->awakes, 0);
}

// References are compared by address, so each must lead to the very object or component in the
// loaded scene, or to the shared template, and not to an equal copy.
TEST(SceneReader, ResolvesEveryKindOfReferenceAfterTheWholeFile) {
  DataWorld w;
  Scene* s = w->scenes().LoadSceneNow(0);
  Object* target = s->Find("Managers/Target");
  Object* hidden = s->Find("Managers/Hidden");
  // Get hands out the library's own crown object, the same one that the file's template references
  // must point to.
  Object& crown = w->templates().Get("crown");
  Linker* l = Nth<Linker>(s->Find("Links"), 0);
  ASSERT_NE(l, nullptr);

  EXPECT_EQ(l->target, target);
  EXPECT_EQ(l->anchor, &hidden->transform());
  EXPECT_EQ(l->marker, target->GetComponent<Marker>());
  // The null in the middle keeps its place in the list; dropping it would move crown from index 2
  // to index 1.
  EXPECT_EQ(l->targets, (std::vector<Object*>{s->Find("Managers"), nullptr, &crown}));
  EXPECT_EQ(l->anchors,
            (std::vector<engine::Transform*>{&s->Find("Links")->transform(), &target->transform()}));
  EXPECT_EQ(l->markers, (std::vector<Marker*>{hidden->GetComponent<Marker>(), crown.GetComponent<Marker>()}));
  ASSERT_EQ(l->slots.size(), 2u);
  EXPECT_EQ(l->slots[0].reward, 100);
  EXPECT_EQ(l->slots[0].members, (std::vector<Marker*>{target->GetComponent<Marker>()}));
  EXPECT_EQ(l->slots[1].reward, 250);
  EXPECT_EQ(l->slots[1].members,
            (std::vector<Marker*>{hidden->GetComponent<Marker>(), target->GetComponent<Marker>()}));
  EXPECT_EQ(l->button.object, target);
  ASSERT_EQ(l->button.Get(), target->GetComponent<Marker>());
  // The button is pressed the way data does it: the operation is looked up by name in the
  // component's registered type and run on the resolved component. The ping count then proves that
  // it reached Target's Marker.
  EXPECT_TRUE(l->button.Get()->type()->Invoke("Ping", *l->button.Get()));
  EXPECT_EQ(target->GetComponent<Marker>()->pings, 1);

  // Two roots named "Twin": a path goes to the first object along which all of it exists.
  Linker* twins = Nth<Linker>(s->Find("Links"), 1);
  ASSERT_NE(twins, nullptr);
  // The target stops at the first Twin, root 2, while the marker's object is a child of the
  // second, root 3. A search that settled on the first matching root would not find that child.
  EXPECT_EQ(twins->target, s->roots()[2].get());
  EXPECT_EQ(twins->marker, s->roots()[3]->children()[0]->GetComponent<Marker>());
  EXPECT_EQ(twins->button.object, nullptr);
}

// One faulty file, given relative to the content folder, and the complete error text that reading
// it must produce.
struct BadFile {
  const char* file;
  const char* message;
};

class SceneReaderErrors : public ::testing::TestWithParam<BadFile> {};

// The message is compared whole, so a change of wording, path or punctuation in the reader has to
// be made in the table below too. An exception of another type is not caught here and fails the
// test.
TEST_P(SceneReaderErrors, NameFileObjectAndField) {
  DataWorld w;
  try {
    w.Read(GetParam().file);
    FAIL() << "no error for " << GetParam().file;
  } catch (const engine::SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// A fault inside a template is reported against the template's own file, not the scene that uses
// it: broken_template.json yields an error in templates/broken.json. An object without a usable
// name is shown by its index, as in '[1]', and array elements by theirs, as in 'slots[1].reward'.
// The file's stem becomes the test's name, so stems must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SceneReaderErrors,
    ::testing::Values(
        BadFile{"bad/unknown_type.json",
                "content/bad/unknown_type.json: object 'Root/Child', component Nope: unknown component type"},
        BadFile{
            "bad/unknown_field.json",
            "content/bad/unknown_field.json: object 'Root', component Probe, field 'speeed': unknown field"},
        BadFile{"bad/unknown_key.json",
                "content/bad/unknown_key.json: object 'Root', field 'colour': unknown field"},
        BadFile{"bad/wrong_type.json",
                "content/bad/wrong_type.json: object 'Managers/Orders', component Linker, field "
                "'slots[1].reward': "
                "expected an integer, found \"x\""},
        BadFile{"bad/wrong_enum.json",
                "content/bad/wrong_enum.json: object 'Root', component Probe, field 'shade': expected an "
                "integer, "
                "found \"Dark\""},
        BadFile{"bad/unknown_mask_layer.json",
                "content/bad/unknown_mask_layer.json: object 'Root', component Probe, field 'mask': unknown "
                "layer "
                "'Sky'"},
        BadFile{
            "bad/dangling.json",
            "content/bad/dangling.json: object 'Root', component Linker, field 'markers[1]': no object at "
            "'Root/Missing'"},
        BadFile{"bad/wrong_target.json",
                "content/bad/wrong_target.json: object 'Root', component Linker, field 'marker': object "
                "'Root/Plain' "
                "has no component of the field's type"},
        BadFile{"bad/wrong_button.json",
                "content/bad/wrong_button.json: object 'Root', component Linker, field 'button': object "
                "'Root' has no "
                "Marker"},
        BadFile{"bad/ref_not_a_path.json",
                "content/bad/ref_not_a_path.json: object 'Root', component Linker, field 'target': expected "
                "an object "
                "path or null, found 5"},
        BadFile{
            "bad/missing_template_ref.json",
            "content/bad/missing_template_ref.json: object 'Root', component Linker, field 'target': missing "
            "template 'nope' (content/templates/nope.json)"},
        BadFile{"bad/missing_template_copy.json",
                "content/bad/missing_template_copy.json: object 'Root/[0]', field 'template': missing "
                "template 'nope' "
                "(content/templates/nope.json)"},
        BadFile{"bad/bad_template_name.json",
                "content/bad/bad_template_name.json: object '[0]', field 'template': bad template name "
                "'../scenes/all_fields'"},
        BadFile{
            "bad/broken_template.json",
            "content/templates/broken.json: object 'Broken', component Marker, field 'idd': unknown field"},
        BadFile{"bad/template_cycle.json",
                "content/templates/loop_b.json: object 'B/[0]', field 'template': template 'loop_a' contains "
                "itself"},
        BadFile{"bad/template_refers_to_itself.json",
                "content/templates/self_ref.json: object 'Self', component Linker, field 'target': template "
                "'self_ref' refers to itself"},
        BadFile{"bad/unknown_layer.json",
                "content/bad/unknown_layer.json: object 'Root', field 'layer': unknown layer 'Water'"},
        BadFile{"bad/short_position.json",
                "content/bad/short_position.json: object 'Root', field 'position': expected an array of 3 "
                "numbers, "
                "found [1,2]"},
        BadFile{"bad/missing_name.json", "content/bad/missing_name.json: object '[1]': missing \"name\""},
        BadFile{"bad/slash_in_name.json",
                "content/bad/slash_in_name.json: object '[0]', field 'name': a name is not empty and holds "
                "no '/', "
                "found \"A/B\""},
        BadFile{"bad/not_a_scene.json", "content/bad/not_a_scene.json: field 'object': unknown field"},
        BadFile{
            "bad/bad_json.json",
            "content/bad/bad_json.json: bad JSON at line 3, column 28: syntax error while parsing object - "
            "unexpected string literal; expected '}'"},
        BadFile{"bad/number_overflow.json",
                "content/bad/number_overflow.json: bad JSON: number overflow parsing '1e400'"},
        BadFile{"bad/none.json", "content/bad/none.json: no such file"}),
    [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

// The path climbs out of the content folder and comes straight back to it. It is refused all the
// same, so what counts is the path as written and not where it ends up.
TEST(SceneReader, RefusesSceneFilesOutsideTheContentFolder) {
  DataWorld w;
  try {
    w.Read("../content/scenes/all_fields.json");
    FAIL();
  } catch (const engine::SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()),
              "content/../content/scenes/all_fields.json: a scene file path stays inside the content folder");
  }
}

TEST(SceneReader, RefusesNestingBeyondTheLimit) {
  DataWorld w;
  engine::Json doc = {{"name", "Leaf"}};
  // Starts from one leaf and wraps it kMaxObjectDepth times, which gives kMaxObjectDepth + 1
  // levels, one more than allowed. Json::array is spelled out because a braced list with a single
  // value could be taken for that value itself.
  for (int i = 0; i < engine::kMaxObjectDepth; ++i)
    doc = {{"name", "N"}, {"children", engine::Json::array({doc})}};
  Scene scene(w.world(), 99, "deep", 9999);
  EXPECT_THROW(engine::ReadScene(w.world(), {{"objects", engine::Json::array({doc})}}, "deep.json", scene),
               engine::SceneDataError);
  // Taking the outermost object's only child removes one level and leaves exactly kMaxObjectDepth,
  // which must still be read. A fresh scene keeps anything from the refused read out of the root
  // count.
  Scene shallow(w.world(), 99, "deep", 9998);
  engine::ReadScene(w.world(), {{"objects", engine::Json::array({doc["children"][0]})}}, "deep.json",
                    shallow);
  EXPECT_EQ(shallow.roots().size(), 1u);
}

}  // namespace
}  // namespace fixture
