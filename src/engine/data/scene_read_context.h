#pragma once
// The reader's ReadContext: it tracks the place being read for errors and holds the object references
// of a file until the whole file has been read.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/error_place.h"
#include "engine/registry/field_codec.h"

namespace engine {

class World;

class SceneReadContext final : public ReadContext {
 public:
  /// Looks a path ("Root/Child") up among the objects of the file being read; null when none.
  using PathLookup = std::function<Object*(const std::string& path)>;

  /// `file`: the label errors start with. The world lends its registry, layers and templates.
  SceneReadContext(World& world, std::string file);

  void DeferObjectRef(const Json& ref, std::function<void(Object&)> apply) override;
  [[noreturn]] void Fail(const std::string& message) const override;
  int LayerByName(const std::string& name) const override;
  const ComponentRegistry& registry() const override;
  void PushField(const std::string& name) override { place_.PushField(name); }
  void PopField() override { place_.PopField(); }

  ErrorPlace& place() { return place_; }
  World& world() const { return world_; }
  enum class TemplateUse { kCopy, kReference };
  /// The template of that name for a copy or a reference; fails with the current place when the name
  /// is malformed, the template file is missing, or the template is already being read (a cycle).
  Object& Template(const std::string& name, TemplateUse use);
  /// Resolves the deferred references in the order they were met. Each one is resolved with the place
  /// it was read at, so a dangling reference names its own object, component and field.
  void ResolveReferences(const PathLookup& find);

 private:
  struct Pending {
    ErrorPlace::Spot spot;
    std::string ref;
    std::function<void(Object&)> apply;
  };

  World& world_;
  ErrorPlace place_;
  std::vector<Pending> pending_;
};

}  // namespace engine
