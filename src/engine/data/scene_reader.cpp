#include "engine/data/scene_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/data/json_file.h"
#include "engine/data/scene_read_context.h"
#include "engine/data/template_library.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace engine {

namespace {

// The keys an object may have, found in one pass over the object.
struct ObjectKeys {
  const Json* name = nullptr;
  const Json* templateName = nullptr;
  const Json* active = nullptr;
  const Json* layer = nullptr;
  const Json* position = nullptr;
  const Json* rotation = nullptr;
  const Json* scale = nullptr;
  const Json* components = nullptr;
  const Json* children = nullptr;

  // Null when the key is none of an object's.
  const Json** Slot(const std::string& key) {
    static const std::array<std::pair<const char*, const Json * ObjectKeys::*>, 9> kKeys = {{
        {"name", &ObjectKeys::name},
        {"template", &ObjectKeys::templateName},
        {"active", &ObjectKeys::active},
        {"layer", &ObjectKeys::layer},
        {"position", &ObjectKeys::position},
        {"rotation", &ObjectKeys::rotation},
        {"scale", &ObjectKeys::scale},
        {"components", &ObjectKeys::components},
        {"children", &ObjectKeys::children},
    }};
    for (const auto& [k, member] : kKeys)
      if (key == k) return &(this->*member);
    return nullptr;
  }
};

// Where a new object goes: under a parent, among a scene's roots, or (a template's root) nowhere.
struct Destination {
  Object* parent = nullptr;
  Scene* scene = nullptr;
  std::unique_ptr<Object>* detached = nullptr;
};

class ObjectReader {
 public:
  explicit ObjectReader(SceneReadContext& ctx) : ctx_(ctx), place_(ctx.place()) {}

  // Until its name is known, the object is named in errors by its parent and its index ("Root/[2]").
  Object* Read(const Json& j, const std::string& parentPath, std::size_t index, Destination to, int depth) {
    place_.SetObject((parentPath.empty() ? "" : parentPath + "/") + detail::ElementName(index));
    place_.SetComponent("");
    if (!j.is_object()) ctx_.Fail("expected an object, found " + j.dump());
    if (depth > kMaxObjectDepth) ctx_.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth));
    ObjectKeys keys;
    const std::string* unknown = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (const Json** slot = keys.Slot(it.key())) {
        *slot = &it.value();
      } else if (!unknown) {
        unknown = &it.key();
      }
    }
    Object* o = Create(keys, to);
    std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    place_.SetObject(path);
    if (unknown) Field(*unknown, [&] { ctx_.Fail("unknown field"); });
    if (keys.active) {
      bool active = true;
      Field("active", [&] { FieldCodec<bool>::Read(*keys.active, active, ctx_); });
      o->SetActive(active);
    }
    if (keys.layer) Field("layer", [&] { o->SetLayer(Layer(*keys.layer)); });
    if (keys.position)
      Field("position", [&] { o->transform().SetLocalPosition(FiniteVec3(*keys.position)); });
    if (keys.rotation)
      Field("rotation",
            [&] { o->transform().SetLocalRotation(QuatFromEulerDegrees(FiniteVec3(*keys.rotation))); });
    if (keys.scale) Field("scale", [&] { o->transform().SetLocalScale(FiniteVec3(*keys.scale)); });
    if (keys.components) Components(*keys.components, *o, path);
    if (const Json* children = keys.children) {
      if (!children->is_array())
        Field("children", [&] { ctx_.Fail("expected an array, found " + children->dump()); });
      for (std::size_t i = 0; i < children->size(); ++i)
        Read((*children)[i], path, i, {o, nullptr, nullptr}, depth + 1);
      place_.SetObject(path);
      place_.SetComponent("");
    }
    return o;
  }

 private:
  template <class F>
  void Field(const std::string& name, F&& read) {
    place_.PushField(name);
    read();
    place_.PopField();
  }

  // A plain object is made under its name; a copy of a template takes the template's objects and keeps
  // the template's name unless the file gives one.
  Object* Create(const ObjectKeys& keys, Destination to) {
    std::string name;
    if (keys.name) {
      Field("name", [&] {
        FieldCodec<std::string>::Read(*keys.name, name, ctx_);
        if (name.empty() || name.find('/') != std::string::npos)
          ctx_.Fail("a name is not empty and holds no '/', found " + keys.name->dump());
      });
    }
    if (!keys.templateName) {
      if (!keys.name) ctx_.Fail("missing \"name\"");
      if (to.parent) return to.parent->CreateChild(name);
      if (to.scene) return to.scene->CreateRoot(name);
      *to.detached = std::make_unique<Object>(ctx_.world(), name);
      return to.detached->get();
    }
    Object* original = nullptr;
    Field("template", [&] {
      std::string templateName;
      FieldCodec<std::string>::Read(*keys.templateName, templateName, ctx_);
      original = &ctx_.Template(templateName, SceneReadContext::TemplateUse::kCopy);
    });
    TemplateLibrary& library = ctx_.world().templates();
    Object* o = nullptr;
    if (to.parent) {
      o = library.Instantiate(*original, &to.parent->transform());
    } else {
      auto copy = library.Copy(*original);
      o = copy.get();
      if (to.scene) {
        to.scene->AdoptRoot(std::move(copy));
      } else {
        *to.detached = std::move(copy);
      }
    }
    if (keys.name) o->SetName(name);
    return o;
  }

  int Layer(const Json& v) {
    std::string name;
    FieldCodec<std::string>::Read(v, name, ctx_);
    int layer = ctx_.LayerByName(name);
    if (layer < 0) ctx_.Fail("unknown layer '" + name + "'");
    return layer;
  }

  Vec3 FiniteVec3(const Json& v) {
    Vec3 out;
    FieldCodec<Vec3>::Read(v, out, ctx_);
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
      ctx_.Fail("expected finite numbers, found " + v.dump());
    return out;
  }

  // A value the scene set: present, not null, and for a list not empty and without null entries.
  static bool IsSet(const Json& entry, const std::string& name) {
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) return false;
    if (!it->is_array()) return true;
    return !it->empty() && std::none_of(it->begin(), it->end(), [](const Json& e) { return e.is_null(); });
  }

  void Components(const Json& list, Object& o, const std::string& path) {
    if (!list.is_array()) Field("components", [&] { ctx_.Fail("expected an array, found " + list.dump()); });
    const ComponentRegistry& registry = ctx_.registry();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      const std::string slot = "components" + detail::ElementName(i);
      if (!entry.is_object()) Field(slot, [&] { ctx_.Fail("expected an object, found " + entry.dump()); });
      auto type = entry.find("type");
      if (type == entry.end() || !type->is_string())
        Field(slot, [&] { ctx_.Fail("expected a \"type\" naming a component type"); });
      const std::string typeName = type->get<std::string>();
      place_.SetComponent(typeName);
      const TypeInfo* info = registry.Find(typeName);
      if (!info) ctx_.Fail("unknown component type");
      Component* c = o.AddComponent(registry.Create(typeName));
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        Field(it.key(), [&] {
          if (it.key() == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(it.value(), enabled, ctx_);
            c->SetEnabled(enabled);
            return;
          }
          const FieldInfo* field = info->FindField(it.key());
          if (!field) ctx_.Fail("unknown field");
          field->read(*c, it.value(), ctx_);
        });
      }
      for (const FieldInfo& field : info->fields)
        if (field.required && !IsSet(entry, field.name))
          Field(field.name, [&] { ctx_.Fail("a required reference is not set"); });
      place_.SetComponent("");
    }
    place_.SetObject(path);
  }

  SceneReadContext& ctx_;
  ErrorPlace& place_;
};

const Json& TopLevel(SceneReadContext& ctx, const Json& doc, const char* key, bool (Json::*is)() const,
                     const char* shape) {
  if (!doc.is_object()) ctx.Fail(std::string("expected ") + shape + ", found " + doc.dump());
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != key) {
      ctx.PushField(it.key());
      ctx.Fail("unknown field");
    }
  auto it = doc.find(key);
  if (it == doc.end() || !((*it).*is)()) ctx.Fail(std::string("expected ") + shape);
  return *it;
}

}  // namespace

void ReadScene(World& world, const Json& doc, const std::string& file, Scene& scene) {
  SceneReadContext ctx(world, file);
  const Json& objects = TopLevel(ctx, doc, "objects", &Json::is_array, "{\"objects\": [object, ...]}");
  ObjectReader reader(ctx);
  for (std::size_t i = 0; i < objects.size(); ++i)
    reader.Read(objects[i], "", i, {nullptr, &scene, nullptr}, 1);
  ctx.ResolveReferences([&scene](const std::string& path) { return scene.Find(path); });
}

void ReadSceneFile(World& world, const std::filesystem::path& path, const std::string& file, Scene& scene) {
  ReadScene(world, ReadDataJsonFile(path, file), file, scene);
}

std::unique_ptr<Object> ReadTemplate(World& world, const Json& doc, const std::string& file) {
  SceneReadContext ctx(world, file);
  const Json& object = TopLevel(ctx, doc, "object", &Json::is_object, "{\"object\": object}");
  std::unique_ptr<Object> root;
  ObjectReader(ctx).Read(object, "", 0, {nullptr, nullptr, &root}, 1);
  // Paths inside a template start with the template root's own name.
  Object* r = root.get();
  ctx.ResolveReferences([r](const std::string& path) -> Object* {
    std::size_t slash = path.find('/');
    if (path.substr(0, slash) != r->name()) return nullptr;
    return slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1));
  });
  return root;
}

std::unique_ptr<Object> ReadTemplateFile(World& world, const std::filesystem::path& path,
                                         const std::string& file) {
  return ReadTemplate(world, ReadDataJsonFile(path, file), file);
}

}  // namespace engine
