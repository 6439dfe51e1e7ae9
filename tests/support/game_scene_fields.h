#pragma once
// For game tests that build scenes in code: the engine's and the game's component types, and scene
// fields set through their registered readers, so that the names the scene data uses are checked too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/template_library.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/registry/field_codec.h"
#include "engine/scene/scene.h"
#include "engine/world.h"
#include "game/register_game_components.h"

namespace testing_support {

/// The engine's and the game's component types.
inline const engine::ComponentRegistry& Registry() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    engine::RegisterEngineComponents(r);
    game::RegisterGameComponents(r);
    return r;
  }();
  return registry;
}

/// Resolves references at once against the scene being built ("template:NAME" against the world's
/// templates); the target must already exist.
class ImmediateContext : public engine::ReadContext {
 public:
  explicit ImmediateContext(engine::Scene& scene) : scene_(scene) {}
  void DeferObjectRef(const engine::Json& ref, std::function<void(engine::Object&)> apply) override {
    if (!ref.is_string()) Fail("reference is not a path: " + ref.dump());
    const std::string path = ref.get<std::string>();
    const std::string prefix = "template:";
    engine::Object* target = path.rfind(prefix, 0) == 0
                                 ? &scene_.world().templates().Get(path.substr(prefix.size()))
                                 : scene_.Find(path);
    if (!target) Fail("dangling reference " + path);
    apply(*target);
  }
  [[noreturn]] void Fail(const std::string& message) const override { throw engine::SceneDataError(message); }
  int LayerByName(const std::string& name) const override { return scene_.world().layers().ByName(name); }
  const engine::ComponentRegistry& registry() const override { return Registry(); }

 private:
  engine::Scene& scene_;
};

/// Sets a registered scene field of a component of a live or loading scene, references resolved at once.
inline void SetSceneField(engine::Component& component, const std::string& field, const engine::Json& value) {
  const engine::TypeInfo* type = Registry().Find(typeid(component));
  ASSERT_NE(type, nullptr) << "unregistered component type";
  const engine::FieldInfo* info = type->FindField(field);
  ASSERT_NE(info, nullptr) << "no field " << field;
  ImmediateContext context(*component.object().scene());
  info->read(component, value, context);
}

/// Sets each field of the JSON object `fields`, as SetSceneField does.
inline void SetSceneFields(engine::Component& component, const engine::Json& fields) {
  for (auto it = fields.begin(); it != fields.end(); ++it) SetSceneField(component, it.key(), it.value());
}

}  // namespace testing_support
