/*
 * Builds engine objects from a parsed scene or template tree. The file functions parse the text
 * and pass its root on; TopLevel checks the outer shape, and ObjectReader then creates each
 * object, applies its own fields, adds its components and recurses into its children. All of them
 * share one SceneReadContext per document, which carries the current place for errors and collects
 * object references. Those references are resolved last, when every object of the document exists,
 * so a field may point to an object that comes later in the file.
 */
#include "engine/data/scene_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/data/data_value.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_read_context.h"
#include "engine/data/template_library.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace engine {

namespace {

// The keys an object may have, found in one pass over the object.
struct ObjectKeys {
  // These point into the document's tree. Null means the key is absent, and the object keeps its
  // default or its template's value. A key given as JSON null still has a pointer here and fails
  // its type check.
  const DataValue* name = nullptr;
  const DataValue* templateName = nullptr;
  const DataValue* active = nullptr;
  const DataValue* layer = nullptr;
  const DataValue* position = nullptr;
  const DataValue* rotation = nullptr;
  const DataValue* scale = nullptr;
  const DataValue* components = nullptr;
  const DataValue* children = nullptr;

  // Null when the key is none of an object's.
  const DataValue** Slot(std::string_view key) {
    // Pointers to members are tied to no instance, so one table, built on the first call, serves
    // every ObjectKeys.
    static const std::array<std::pair<std::string_view, const DataValue * ObjectKeys::*>, 9> kKeys = {{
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
  // Callers set one of the three. Create tests parent, then scene, and otherwise writes through
  // detached, which must be set when the other two are null.
  Object* parent = nullptr;
  Scene* scene = nullptr;
  std::unique_ptr<Object>* detached = nullptr;
};

void AppendElementName(std::string& out, std::size_t i) {
  out += '[';
  out += std::to_string(i);
  out += ']';
}

// One reader serves all objects of a document, depth first. path_ is the working copy of the
// object path; it has to be handed to place_ with SetObject after each change that errors should
// show.
class ObjectReader {
 public:
  explicit ObjectReader(SceneReadContext& ctx) : ctx_(ctx), place_(ctx.place()) {}

  // Until its name is known, the object is named in errors by its parent and its index ("Root/[2]").
  // path_ holds the path of the object being read; each call leaves it as it found it.
  Object* Read(const DataValue& j, std::size_t index, Destination to, int depth) {
    const std::size_t parentLength = path_.size();
    if (parentLength > 0) path_ += '/';
    const std::size_t nameStart = path_.size();
    AppendElementName(path_, index);
    place_.SetObject(path_);
    place_.SetComponent("");
    if (!j.is_object()) ctx_.Fail("expected an object, found " + j.Dump());
    // Roots come in at 1, so depth 64 is still read and 65 fails before its object is created.
    // This also bounds the recursion of Read.
    if (depth > kMaxObjectDepth) ctx_.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth));
    ObjectKeys keys;
    std::string_view unknown;
    // Only the first unknown key is kept, since reporting it ends the read.
    bool anyUnknown = false;
    for (const DataValue& member : j) {
      if (const DataValue** slot = keys.Slot(member.key())) {
        *slot = &member;
      } else if (!anyUnknown) {
        anyUnknown = true;
        unknown = member.key();
      }
    }
    // Errors raised inside Create still show the index form of the path, because the final name
    // may come from the template.
    Object* o = Create(keys, to);
    // "Root/[2]" is cut to "Root/" and becomes "Root/Door".
    path_.resize(nameStart);
    path_ += o->name();
    place_.SetObject(path_);
    // Reported only now, so that the message carries the object's name instead of its index.
    if (anyUnknown) Field(unknown, [&] { ctx_.Fail("unknown field"); });
    if (keys.active) {
      bool active = true;
      Field("active", [&] { active = Boolean(*keys.active); });
      o->SetActive(active);
    }
    if (keys.layer) Field("layer", [&] { o->SetLayer(Layer(*keys.layer)); });
    if (keys.position)
      Field("position", [&] { o->transform().SetLocalPosition(FiniteVec3(*keys.position)); });
    // The file gives three Euler angles in degrees; the transform is given a quaternion.
    if (keys.rotation)
      Field("rotation",
            [&] { o->transform().SetLocalRotation(QuatFromEulerDegrees(FiniteVec3(*keys.rotation))); });
    if (keys.scale) Field("scale", [&] { o->transform().SetLocalScale(FiniteVec3(*keys.scale)); });
    if (keys.components) Components(*keys.components, *o);
    if (const DataValue* children = keys.children) {
      if (!children->is_array())
        Field("children", [&] { ctx_.Fail("expected an array, found " + children->Dump()); });
      for (std::size_t i = 0; i < children->size(); ++i)
        Read((*children)[i], i, {o, nullptr, nullptr}, depth + 1);
      // Reading the children moved the shared place to them; it is put back to this object.
      place_.SetObject(path_);
      place_.SetComponent("");
    }
    // Every child has restored path_ by now, so this cuts just this object's part: "Root/Door"
    // goes back to "Root".
    path_.resize(parentLength);
    return o;
  }

 private:
  // The name is on the place while read runs, so a Fail anywhere inside it names this field.
  template <class F>
  void Field(std::string_view name, F&& read) {
    place_.PushField(name);
    read();
    place_.PopField();
  }

  // The messages of the field codecs, for the values the reader takes itself.
  [[noreturn]] void Expected(const char* what, const DataValue& v) {
    ctx_.Fail(std::string("expected ") + what + ", found " + v.Dump());
  }
  bool Boolean(const DataValue& v) {
    if (!v.is_boolean()) Expected("a boolean", v);
    return v.boolean();
  }
  std::string String(const DataValue& v) {
    if (!v.is_string()) Expected("a string", v);
    return std::string(v.string());
  }

  // A plain object is made under its name; a copy of a template takes the template's objects and keeps
  // the template's name unless the file gives one.
  Object* Create(const ObjectKeys& keys, Destination to) {
    std::string name;
    if (keys.name) {
      Field("name", [&] {
        // References separate names with '/', so a name that held one could not be found by its
        // path.
        name = String(*keys.name);
        if (name.empty() || name.find('/') != std::string::npos)
          ctx_.Fail("a name is not empty and holds no '/', found " + keys.name->Dump());
      });
    }
    if (!keys.templateName) {
      if (!keys.name) ctx_.Fail("missing \"name\"");
      if (to.parent) return to.parent->CreateChild(std::move(name));
      if (to.scene) return to.scene->CreateRoot(std::move(name));
      *to.detached = std::make_unique<Object>(ctx_.world(), std::move(name));
      return to.detached->get();
    }
    Object* original = nullptr;
    Field("template", [&] {
      original = &ctx_.Template(String(*keys.templateName), SceneReadContext::TemplateUse::kCopy);
    });
    TemplateLibrary& library = ctx_.world().templates();
    Object* o = nullptr;
    if (to.parent) {
      o = library.Instantiate(*original, &to.parent->transform());
    } else {
      auto copy = library.Copy(*original);
      // The raw pointer is taken before ownership moves to the scene or to the caller's detached
      // pointer.
      o = copy.get();
      if (to.scene) {
        to.scene->AdoptRoot(std::move(copy));
      } else {
        *to.detached = std::move(copy);
      }
    }
    if (keys.name) o->SetName(std::move(name));
    return o;
  }

  int Layer(const DataValue& v) {
    if (!v.is_string()) Expected("a string", v);
    int layer = ctx_.world().layers().ByName(v.string());
    // A negative result from ByName is taken as an unknown name.
    if (layer < 0) ctx_.Fail("unknown layer '" + std::string(v.string()) + "'");
    return layer;
  }

  Vec3 FiniteVec3(const DataValue& v) {
    bool ok = v.is_array() && v.size() == 3;
    // The size test comes first because indexing a DataValue checks no bounds; the loop ends at
    // the first entry that is not a number.
    for (std::size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number();
    if (!ok) ctx_.Fail("expected an array of 3 numbers, found " + v.Dump());
    Vec3 out(v[0].numberAsFloat(), v[1].numberAsFloat(), v[2].numberAsFloat());
    // The check is on the converted floats: 1e300 is a valid JSON number but becomes infinite as a
    // float, so it is refused.
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
      ctx_.Fail("expected finite numbers, found " + v.Dump());
    return out;
  }

  // A value the scene set: present, not null, and for a list not empty and without null entries.
  static bool IsSet(const DataValue& entry, std::string_view name) {
    // [] and ["A", null] count as not set, while an empty string, 0 or false counts as set.
    const DataValue* v = entry.Find(name);
    if (!v || v->is_null()) return false;
    if (!v->is_array()) return true;
    return v->size() > 0 &&
           std::none_of(v->begin(), v->end(), [](const DataValue& e) { return e.is_null(); });
  }

  void Components(const DataValue& list, Object& o) {
    if (!list.is_array()) Field("components", [&] { ctx_.Fail("expected an array, found " + list.Dump()); });
    const ComponentRegistry& registry = ctx_.registry();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const DataValue& entry = list[i];
      // Names an entry whose type is not known yet: the third one is reported as field
      // 'components[2]'.
      auto slot = [i] {
        std::string s = "components";
        AppendElementName(s, i);
        return s;
      };
      if (!entry.is_object()) Field(slot(), [&] { ctx_.Fail("expected an object, found " + entry.Dump()); });
      const DataValue* type = entry.Find("type");
      if (!type || !type->is_string())
        Field(slot(), [&] { ctx_.Fail("expected a \"type\" naming a component type"); });
      // From here errors name the component by its type, and its fields stand without the
      // 'components[i]' prefix.
      place_.SetComponent(type->string());
      const TypeInfo* info = registry.Find(type->string());
      if (!info) ctx_.Fail("unknown component type");
      // The component is attached before its fields are read, so the codecs work on one that
      // already belongs to the object.
      Component* c = o.AddComponent(ComponentRegistry::Create(*info));
      for (const DataValue& member : entry) {
        std::string_view key = member.key();
        if (key == "type") continue;
        // Members come in key order, not file order: '_orders' is read before 'enabled', because
        // '_' sorts before 'e'.
        Field(key, [&] {
          if (key == "enabled") {
            c->SetEnabled(Boolean(member));
            return;
          }
          const FieldInfo* field = info->FindField(key);
          if (!field) ctx_.Fail("unknown field");
          // Only this one value is turned into a library document. ctx_ goes along so that the
          // codec can report faults and defer object references.
          field->read(*c, member.ToJson(), ctx_);
        });
      }
      // The file's entry is tested, not the component, because deferred references are not applied
      // until the whole document has been read.
      for (const FieldInfo& field : info->fields)
        if (field.required && !IsSet(entry, field.name))
          Field(field.name, [&] { ctx_.Fail("a required reference is not set"); });
      place_.SetComponent("");
    }
    place_.SetObject(path_);
  }

  SceneReadContext& ctx_;
  ErrorPlace& place_;
  std::string path_;
};

// Returns the single member a document may have, as a reference into doc. Any other key fails, and
// so does a value for which the given kind test is false.
const DataValue& TopLevel(SceneReadContext& ctx, const DataValue& doc, std::string_view key,
                          bool (DataValue::*is)() const, const char* shape) {
  if (!doc.is_object()) ctx.Fail(std::string("expected ") + shape + ", found " + doc.Dump());
  for (const DataValue& member : doc)
    if (member.key() != key) {
      // Needs no PopField, since Fail does not return.
      ctx.PushField(std::string(member.key()));
      ctx.Fail("unknown field");
    }
  // Any other key has failed by now, so found is null only for an empty object.
  const DataValue* found = doc.Find(key);
  if (!found || !(found->*is)()) ctx.Fail(std::string("expected ") + shape);
  return *found;
}

// Roots by name, in scene order, for the references of a whole scene: a look-up per reference would
// otherwise compare its first name with every root's.
class RootIndex {
 public:
  // Takes the roots and their names as they are now; roots added or renamed later are not seen.
  explicit RootIndex(const Scene& scene) {
    for (const auto& r : scene.roots()) byName_[r->name()].push_back(r.get());
  }
  // As Scene::Find: the first root of that name under which the rest of the path exists.
  Object* Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    // Without a slash, slash is npos and substr yields the whole path as the root's name.
    auto it = byName_.find(path.substr(0, slash));
    if (it == byName_.end()) return nullptr;
    for (Object* root : it->second) {
      if (slash == std::string::npos) return root;
      if (Object* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

 private:
  std::unordered_map<std::string, std::vector<Object*>> byName_;
};

}  // namespace

// Objects go into scene as they are read, and a fault thrown midway does not take them out again
// here.
void ReadScene(World& world, const DataValue& doc, const std::string& file, Scene& scene) {
  SceneReadContext ctx(world, file);
  const DataValue& objects =
      TopLevel(ctx, doc, "objects", &DataValue::is_array, "{\"objects\": [object, ...]}");
  ObjectReader reader(ctx);
  for (std::size_t i = 0; i < objects.size(); ++i) reader.Read(objects[i], i, {nullptr, &scene, nullptr}, 1);
  // Built after the loop, so that it holds every root of the file.
  RootIndex roots(scene);
  ctx.ResolveReferences([&roots](const std::string& path) { return roots.Find(path); });
}

void ReadScene(World& world, const Json& doc, const std::string& file, Scene& scene) {
  // The temporary document lives until the end of this full expression, which keeps the tree valid
  // during the whole read.
  ReadScene(world, DataDocumentFromJson(doc).root(), file, scene);
}

void ReadSceneFile(World& world, const std::filesystem::path& path, const std::string& file, Scene& scene) {
  // doc owns the text and all values, so it has to outlive the read below.
  DataDocument doc = ParseDataDocument(ReadDataText(path, file), file);
  ReadScene(world, doc.root(), file, scene);
}

std::unique_ptr<Object> ReadTemplate(World& world, const DataValue& doc, const std::string& file) {
  SceneReadContext ctx(world, file);
  const DataValue& object = TopLevel(ctx, doc, "object", &DataValue::is_object, "{\"object\": object}");
  std::unique_ptr<Object> root;
  // Create puts the new object into root at once, so a fault thrown later destroys the half-read
  // template with it.
  ObjectReader(ctx).Read(object, 0, {nullptr, nullptr, &root}, 1);
  // Paths inside a template start with the template root's own name.
  Object* r = root.get();
  ctx.ResolveReferences([r](const std::string& path) -> Object* {
    std::size_t slash = path.find('/');
    // With a root named "Lamp", "Lamp" gives the root and "Lamp/Bulb" its child, while "Door/Bulb"
    // gives null and is reported as "no object at".
    if (path.substr(0, slash) != r->name()) return nullptr;
    return slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1));
  });
  return root;
}

std::unique_ptr<Object> ReadTemplate(World& world, const Json& doc, const std::string& file) {
  return ReadTemplate(world, DataDocumentFromJson(doc).root(), file);
}

std::unique_ptr<Object> ReadTemplateFile(World& world, const std::filesystem::path& path,
                                         const std::string& file) {
  DataDocument doc = ParseDataDocument(ReadDataText(path, file), file);
  return ReadTemplate(world, doc.root(), file);
}

}  // namespace engine
