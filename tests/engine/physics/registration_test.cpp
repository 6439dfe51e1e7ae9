// The collider and camera types as the scene data sees them: names, fields, defaults, copies.
#include <stdexcept>
#include <string>

#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

// Reads fields outside any scene file; a fault becomes an exception the test can see.
class FieldReader : public ReadContext {
 public:
  // Keeps a reference only, so the registry must outlive the reader.
  explicit FieldReader(const ComponentRegistry& registry) : registry_(registry) {}
  // A reference to another object is dropped and its callback never runs, as no scene is being
  // loaded that could resolve it.
  void DeferObjectRef(const Json&, std::function<void(Object&)>) override {}
  // Throwing ends the read at the first bad value and meets the promise never to return.
  [[noreturn]] void Fail(const std::string& message) const override { throw SceneDataError(message); }
  // No layer names are known here, so every name gives -1.
  int LayerByName(const std::string&) const override { return -1; }
  const ComponentRegistry& registry() const override { return registry_; }

 private:
  const ComponentRegistry& registry_;
};

// Builds a component by its registered name and feeds each JSON key to the matching field's read
// function, without attaching it to an object. An unknown type or key throws logic_error, which
// keeps a mistake in a test apart from a value refused with SceneDataError.
template <class T>
std::unique_ptr<T> Read(const ComponentRegistry& registry, const std::string& type, const Json& fields) {
  const TypeInfo* info = registry.Find(type);
  if (!info) throw std::logic_error("no type " + type);
  auto c = registry.Create(type);
  FieldReader reader(registry);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* f = info->FindField(it.key());
    if (!f) throw std::logic_error("no field " + it.key());
    f->read(*c, it.value(), reader);
  }
  return std::unique_ptr<T>(dynamic_cast<T*>(c.release()));
}

using Registration = PhysicsScene;

TEST_F(Registration, CollidersReadTheirSceneFields) {
  const ComponentRegistry& r = world().registry();
  auto box = Read<BoxCollider>(r, "BoxCollider", Json::parse(R"({"center": [1, 2, 3], "size": [4, 5, 6]})"));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->center(), Vec3(1, 2, 3));
  EXPECT_EQ(box->size(), Vec3(4, 5, 6));
  auto sphere =
      Read<SphereCollider>(r, "SphereCollider", Json::parse(R"({"center": [0, 1, 0], "radius": 0.3})"));
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->center(), Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(sphere->radius(), 0.3f);
  auto capsule = Read<CapsuleCollider>(
      r, "CapsuleCollider",
      Json::parse(R"({"center": [0, 1, 0], "radius": 0.25, "height": 3, "direction": 2})"));
  ASSERT_TRUE(capsule);
  EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
  EXPECT_FLOAT_EQ(capsule->height(), 3.0f);
  // The number in the data picks the axis: 2 stands for Z, and the largest valid value is used so
  // that falling back to the default Y would show.
  EXPECT_EQ(capsule->direction(), CapsuleAxis::Z);
}

// An empty JSON object makes the loop in Read run zero times, so the checked values are those the
// component has straight after creation.
TEST_F(Registration, DefaultsWhenTheSceneSaysNothing) {
  const ComponentRegistry& r = world().registry();
  auto box = Read<BoxCollider>(r, "BoxCollider", Json::object());
  EXPECT_EQ(box->center(), Vec3(0.0f));
  EXPECT_EQ(box->size(), Vec3(1.0f));
  auto capsule = Read<CapsuleCollider>(r, "CapsuleCollider", Json::object());
  EXPECT_FLOAT_EQ(capsule->radius(), 0.5f);
  EXPECT_FLOAT_EQ(capsule->height(), 2.0f);
  EXPECT_EQ(capsule->direction(), CapsuleAxis::Y);
  auto cam = Read<Camera>(r, "Camera", Json::object());
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(cam->nearClip(), 0.3f);
  EXPECT_FLOAT_EQ(cam->farClip(), 1000.0f);
  EXPECT_TRUE(cam->isMain());
}

TEST_F(Registration, CameraReadsItsSceneFields) {
  // Each value differs from the default checked in the test above, so a field that was silently
  // skipped would be noticed.
  auto cam =
      Read<Camera>(world().registry(), "Camera",
                   Json::parse(R"({"fieldOfView": 45, "nearClip": 0.1, "farClip": 250, "isMain": false})"));
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 45.0f);
  EXPECT_FLOAT_EQ(cam->nearClip(), 0.1f);
  EXPECT_FLOAT_EQ(cam->farClip(), 250.0f);
  EXPECT_FALSE(cam->isMain());
}

TEST_F(Registration, CapsuleDirectionOutsideTheThreeAxesIsRefused) {
  const ComponentRegistry& r = world().registry();
  // Tries the first number past the range, one below it, a fraction within it and text. None may
  // be rounded or mapped to a nearby axis.
  for (const char* bad :
       {R"({"direction": 3})", R"({"direction": -1})", R"({"direction": 1.5})", R"({"direction": "Y"})"}) {
    try {
      Read<CapsuleCollider>(r, "CapsuleCollider", Json::parse(bad));
      ADD_FAILURE() << bad << " was accepted";
    } catch (const SceneDataError& e) {
      // The message must tell the scene's author which values are allowed. Other exception types
      // aren't caught here and so fail the test.
      EXPECT_NE(std::string(e.what()).find("0, 1 or 2"), std::string::npos) << e.what();
    }
  }
}

TEST_F(Registration, CopiesOfATemplateKeepTheShapeAndComeAliveInTheQueries) {
  BoxCollider* original = AddBox({{0, 0, 5}}, {2, 3, 4});
  // Changed after attaching, so the clone has to carry the present values and not the defaults.
  original->SetCenter({0, 1, 0});
  auto copy = world().registry().Clone(*original, RemapTable{});
  // The raw pointer is taken before copy is moved into the object below, since copy is empty
  // afterwards.
  auto* box = dynamic_cast<BoxCollider*>(copy.get());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size(), Vec3(2, 3, 4));
  EXPECT_EQ(box->center(), Vec3(0, 1, 0));
  Object* other = Spawn({{20, 0, 5}});
  other->AddComponent(std::move(copy));
  // The original ends at x = 1, so a ray at x = 20 can only meet the copy, and only once the copy
  // takes part in queries.
  EXPECT_EQ(HitBy({20, 1, 0}, {0, 0, 1}), box);
}

}  // namespace
}  // namespace engine::physics_test
