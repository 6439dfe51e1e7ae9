/*
 * Queues the object references met while a file is read and later turns each into an object,
 * either from a template or through the caller's path lookup. ResolveReferences must run after
 * reading, since until then the queued callbacks have not been called.
 */
#include "engine/data/scene_read_context.h"

#include "engine/data/template_library.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr const char* kTemplatePrefix = "template:";
}  // namespace

SceneReadContext::SceneReadContext(World& world, std::string file) : world_(world), place_(std::move(file)) {}

// A null reference queues nothing, so its callback never runs.
void SceneReadContext::DeferObjectRef(const Json& ref, std::function<void(Object&)> apply) {
  if (ref.is_null()) return;
  if (!ref.is_string()) Fail("expected an object path or null, found " + ShownValue(ref));
  pending_.push_back({place_.spot(), ref.get<std::string>(), std::move(apply)});
}

void SceneReadContext::Fail(const std::string& message) const { place_.Fail(message); }

int SceneReadContext::LayerByName(const std::string& name) const { return world_.layers().ByName(name); }

const ComponentRegistry& SceneReadContext::registry() const { return world_.registry(); }

Object& SceneReadContext::Template(const std::string& name, TemplateUse use) {
  TemplateLibrary& library = world_.templates();
  if (!TemplateLibrary::IsValidName(name)) Fail("bad template name '" + name + "'");
  // Must come before TryGet, which would otherwise be asked for a template whose file is still
  // being read.
  if (library.IsLoading(name))
    Fail("template '" + name + (use == TemplateUse::kCopy ? "' contains itself" : "' refers to itself"));
  Object* found = library.TryGet(name);
  if (!found) Fail("missing template '" + name + "' (" + library.FileLabel(name) + ")");
  return *found;
}

void SceneReadContext::ResolveReferences(const PathLookup& find) {
  // Taken out first: resolving may read template files, whose own contexts are separate.
  auto pending = std::move(pending_);
  pending_.clear();
  ErrorPlace::Spot outside = place_.spot();
  for (auto& p : pending) {
    // Set before the lookup, so a failure reports the place where the reference was read.
    place_.SetSpot(std::move(p.spot));
    Object* target = nullptr;
    // The prefix decides: "template:yellow_pole" asks for template "yellow_pole", and any other
    // text is looked up as a path.
    if (p.ref.rfind(kTemplatePrefix, 0) == 0) {
      target =
          &Template(p.ref.substr(std::char_traits<char>::length(kTemplatePrefix)), TemplateUse::kReference);
    } else {
      target = find(p.ref);
      if (!target) Fail("no object at '" + p.ref + "'");
    }
    p.apply(*target);
  }
  // Reached only when every reference resolves; after a throw the place stays at the failing one.
  place_.SetSpot(std::move(outside));
}

}  // namespace engine
