/*
 * Loads object templates from JSON files on first request, keeps them by name, and makes deep
 * copies of them or of live objects. Get relies on TryGet, which fills the cache; Instantiate
 * relies on Copy, then puts the result under a parent or into the active scene. Copy works in two
 * passes: the first builds the tree of objects and components and records which copy stands for
 * which original, the second fills in the fields.
 */
#include "engine/data/template_library.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/data/json_file.h"
#include "engine/data/scene_reader.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace engine {

struct TemplateLibrary::Impl {
  std::map<std::string, std::unique_ptr<Object>> loaded;
  std::vector<std::string> loading;  // template files being read, outermost first
};

TemplateLibrary::TemplateLibrary(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
TemplateLibrary::~TemplateLibrary() = default;

bool TemplateLibrary::IsValidName(const std::string& name) {
  // all_of is true for an empty string, so that case is tested on its own. Dots and slashes are
  // refused, which rules out a name like "../x".
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string TemplateLibrary::FileLabel(const std::string& name) const {
  return ContentLabel(world_.config().contentDir, "templates/" + name + ".json");
}

bool TemplateLibrary::IsLoading(const std::string& name) const {
  return std::find(impl_->loading.begin(), impl_->loading.end(), name) != impl_->loading.end();
}

Object& TemplateLibrary::Get(const std::string& name) {
  Object* found = TryGet(name);
  if (!found) throw SceneDataError(FileLabel(name) + ": missing template '" + name + "'");
  return *found;
}

Object* TemplateLibrary::TryGet(const std::string& name) {
  if (auto it = impl_->loaded.find(name); it != impl_->loaded.end()) return it->second.get();
  if (!IsValidName(name)) throw SceneDataError("bad template name '" + name + "'");
  // If reading "a" asks for "b" and "b" asks for "a", the stack holds both names, and the throw
  // ends what would otherwise recurse without end.
  if (IsLoading(name)) throw SceneDataError(FileLabel(name) + ": template '" + name + "' contains itself");
  std::filesystem::path file = world_.config().contentDir / "templates" / (name + ".json");
  std::error_code ec;
  // The miss is not remembered, so a file created later is found by the next call.
  if (!std::filesystem::exists(file, ec)) return nullptr;
  impl_->loading.push_back(name);
  std::unique_ptr<Object> root;
  try {
    root = ReadTemplateFile(world_, file, FileLabel(name));
  } catch (...) {
    // The name must leave the stack on failure too, or the next request for it would be reported
    // as a template containing itself.
    impl_->loading.pop_back();
    throw;
  }
  impl_->loading.pop_back();
  // Stored only after a successful read, so a template that failed is read again when next asked
  // for.
  return (impl_->loaded[name] = std::move(root)).get();
}

namespace {

struct CopiedComponent {
  const Component* original;
  Component* copy;
};

}  // namespace

// Fields are copied only once every object and component of the copy exists: a reference from a parent
// to a component on its own child must find that component on the child's copy.
std::unique_ptr<Object> TemplateLibrary::Copy(const Object& original) {
  RemapTable remap;
  std::vector<CopiedComponent> components;
  const ComponentRegistry& registry = world_.registry();
  // A lambda with a deduced type cannot name itself, so it is handed to itself as `self` to
  // recurse into the children.
  auto copyTree = [&](auto& self, const Object& from) -> std::unique_ptr<Object> {
    auto to = std::make_unique<Object>(world_, from.name());
    to->SetLayer(from.layer());
    to->activeSelf_ = from.activeSelf();
    to->transform().SetLocalPosition(from.transform().localPosition());
    to->transform().SetLocalRotation(from.transform().localRotation());
    to->transform().SetLocalScale(from.transform().localScale());
    remap.Add(&from, to.get());
    for (const auto& c : from.components()) {
      const Component& component = *c;
      // Without type info of its own, the component is looked up by its dynamic C++ type.
      const TypeInfo* info = component.type() ? component.type() : registry.Find(typeid(component));
      // A component type the registry does not know cannot be made again; the copy goes without it.
      auto made = info ? ComponentRegistry::Create(*info) : nullptr;
      if (!made) continue;
      made->SetEnabled(component.enabled());
      components.push_back({&component, to->AddComponent(std::move(made))});
    }
    for (const auto& child : from.children()) {
      auto childCopy = self(self, *child);
      childCopy->parent_ = to.get();
      to->children_.push_back(std::move(childCopy));
    }
    return to;
  };
  auto root = copyTree(copyTree, original);
  root->Attached();
  for (const auto& [from, to] : components)
    for (const auto& field : to->type()->fields) field.copy(*from, *to, remap);
  return root;
}

Object* TemplateLibrary::Instantiate(const Object& original, Transform* parent) {
  if (original.IsDestroyed()) return nullptr;
  Object* parentObject = parent ? &parent->object() : nullptr;
  if (parentObject && parentObject->IsDestroyed()) return nullptr;
  // The active scene matters only without a parent. Every refusal comes before Copy, so no tree is
  // built just to be dropped.
  Scene* rootScene = parentObject ? nullptr : world_.scenes().activeScene();
  if (!parentObject && !rootScene) return nullptr;

  std::unique_ptr<Object> copy = Copy(original);
  // Taken before the move below, which leaves `copy` empty.
  Object* placed = copy.get();
  if (parentObject) {
    copy->parent_ = parentObject;
    copy->SetSceneRecursive(parentObject->scene());
    parentObject->children_.push_back(std::move(copy));
    placed->Attached();
  } else {
    rootScene->AdoptRoot(std::move(copy));
  }
  // Comes last because both tests depend on where the copy now hangs: under an inactive parent it
  // stays asleep.
  if (placed->IsLive() && placed->activeInHierarchy()) world_.ActivationChanged(*placed, true);
  return placed;
}

}  // namespace engine
