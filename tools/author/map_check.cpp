/*
 * Gathers the faults of one map as a list of messages. Layout faults come first, then a comparison
 * of the scene file's bytes with a scene built afresh, then unset references, and last a trial
 * load in a real game host that also tests the camera's view. The reference check walks the
 * freshly built JSON, while the trial load works from the content folder. Faults are collected
 * rather than thrown, so a stale scene file does not stop the later checks; a scene that cannot be
 * built or a missing temporary folder ends the run early.
 */
#include "map_check.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/host/data_folder.h"
#include "app/host/game_host.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "map_layout.h"
#include "scene_writer.h"

namespace author {

std::filesystem::path ContentPaths::ScenePath(const MapDescription& d) const {
  return contentDir / "scenes" / ("map" + std::to_string(d.mapIndex) + ".json");
}

namespace {

// Not derived from std::exception, so IsReferenceField needs a separate catch for it.
struct ProbeFailed {};

// Reads a trial value into a field to learn whether the field is a scene reference: references defer
// their resolution to the end of the file, every other kind of value is taken at once.
class ReferenceProbe final : public engine::ReadContext {
 public:
  explicit ReferenceProbe(const engine::ComponentRegistry& r) : registry_(r) {}
  bool deferred = false;
  void DeferObjectRef(const engine::Json&, std::function<void(engine::Object&)>) override { deferred = true; }
  [[noreturn]] void Fail(const std::string&) const override { throw ProbeFailed{}; }
  int LayerByName(const std::string&) const override { return 0; }
  const engine::ComponentRegistry& registry() const override { return registry_; }

 private:
  const engine::ComponentRegistry& registry_;
};

bool IsReferenceField(const engine::ComponentRegistry& registry, const std::string& type,
                      const engine::FieldInfo& field) {
  // The three shapes a reference is tried in: a name, a list of names, and an object with a
  // component. One deferred trial is enough to settle the answer.
  const engine::Json trials[] = {"Probe", engine::Json::array({"Probe"}),
                                 engine::Json{{"object", "Probe"}, {"component", "Probe"}}};
  for (const engine::Json& trial : trials) {
    // A fresh component and probe for each trial, so that nothing a previous shape left behind, a
    // raised `deferred` flag included, can affect the next.
    std::unique_ptr<engine::Component> c = registry.Create(type);
    ReferenceProbe probe(registry);
    try {
      field.read(*c, trial, probe);
    } catch (const ProbeFailed&) {
      // A refusal only says that this shape does not fit, so the next one is tried.
      continue;
    } catch (const std::exception&) {
      continue;
    }
    if (probe.deferred) return true;
  }
  return false;
}

// A list counts as set only when it has elements and none is null: ["A", null] is unset, and so is
// [].
bool IsSet(const OrderedJson& v) {
  if (v.is_null()) return false;
  if (v.is_array()) {
    if (v.empty()) return false;
    for (const auto& e : v)
      if (e.is_null()) return false;
  }
  return true;
}

// Every reference field of every component given in the file on `object` and below must be set.
void CheckReferences(const OrderedJson& object, const std::string& path,
                     const engine::ComponentRegistry& registry, const std::string& file,
                     std::vector<std::string>& faults) {
  for (const auto& c : object.value("components", OrderedJson::array())) {
    const std::string type = c.value("type", "");
    const engine::TypeInfo* info = registry.Find(type);
    if (!info) {
      faults.push_back(file + ": " + path + ": unknown component type '" + type + "'");
      continue;
    }
    for (const engine::FieldInfo& f : info->fields) {
      if (!IsReferenceField(registry, type, f)) continue;
      // The contains test must come first: on a const object, operator[] with an absent key is
      // undefined behaviour.
      if (!c.contains(f.name) || !IsSet(c[f.name]))
        faults.push_back(file + ": " + path + ": " + type + "." + f.name + " is not set");
    }
  }
  for (const auto& child : object.value("children", OrderedJson::array()))
    CheckReferences(child, path + "/" + child.value("name", std::string("?")), registry, file, faults);
}

// A file that cannot be opened yields empty text, so CheckMap reports a missing scene as one that
// differs from its description. Binary mode keeps line endings as they are on disk.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The ground seen by the overview camera of the loaded map: the four screen corners on the plane y = 0.
bool GroundInView(engine::World& world, std::vector<engine::Vec2>& quad) {
  engine::Camera* cam = world.mainCamera();
  if (!cam) return false;
  const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
  // The corners go round the screen in order, so neighbours in `quad` form its edges, as
  // InsideConvex requires.
  for (engine::Vec2 corner :
       {engine::Vec2(0, 0), engine::Vec2(w, 0), engine::Vec2(w, h), engine::Vec2(0, h)}) {
    engine::Ray ray = cam->ScreenPointToRay(corner);
    if (ray.direction.y >= -1e-4f) return false;  // a corner above the horizon: the view is unbounded there
    // Solves origin.y + t * direction.y = 0: a height of 10 with direction.y -0.5 gives t = 20.
    // The test above keeps the divisor away from zero. The point's world Z is stored in the Vec2's
    // y.
    const float t = -ray.origin.y / ray.direction.y;
    quad.push_back({ray.origin.x + ray.direction.x * t, ray.origin.z + ray.direction.z * t});
  }
  return true;
}

// A point is inside when it lies on the same side of every edge, whichever way the corners wind; a
// cross product of 0, on an edge's line, is accepted. For the square (0,0), (4,0), (4,4), (0,4),
// the point (5,1) gives 4 on the first edge and -4 on the second, so it is outside.
bool InsideConvex(const std::vector<engine::Vec2>& quad, engine::Vec2 p) {
  float sign = 0;
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const engine::Vec2 a = quad[i], b = quad[(i + 1) % quad.size()];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross != 0) {
      if (sign != 0 && (cross > 0) != (sign > 0)) return false;
      sign = cross;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> CheckMap(const MapDescription& d, const ContentPaths& paths) {
  // Grown once and used for both the layout check and the view check, so both judge the same
  // trees.
  const std::vector<Tree> trees = GrowTrees(d);
  std::vector<std::string> faults = CheckLayout(d, trees);
  const std::filesystem::path scenePath = paths.ScenePath(d);
  const std::string sceneFile = paths.Label(scenePath);

  OrderedJson scene;
  try {
    scene = BuildScene(d, paths.PiecesDir());
  } catch (const AuthorError& e) {
    faults.push_back(e.what());
    return faults;
  }
  if (ReadText(scenePath) != SceneText(scene))
    faults.push_back(sceneFile + ": not what " + d.file + " gives; run wirefield-author build");

  engine::ComponentRegistry registry;
  host::RegisterHostTypes(registry);
  // The managers and the tutorial: every root that is no geography container of the map.
  for (const auto& root : scene["objects"]) {
    const std::string name = root.value("name", std::string());
    if (name == "Managers" || name.rfind("Tutorial", 0) == 0)
      CheckReferences(root, name, registry, sceneFile, faults);
  }

  // The shipped file must load in the game: every reference resolves, every value fits its field.
  std::optional<std::filesystem::path> dataDir = host::MakeFreshDataDir("wirefield-author");
  if (!dataDir) {
    faults.push_back(sceneFile + ": no temporary folder to load it in");
    return faults;
  }
  try {
    host::HostConfig config;
    config.contentDir = paths.contentDir;
    config.dataDir = *dataDir;
    config.startScene.reset();
    // Declared inside the try block so that the game is destroyed, on success or exception, before
    // its data folder is removed below.
    host::GameHost game(std::move(config));
    const std::vector<std::string>& sceneList = game.content().sceneList;
    const std::string expected = "scenes/map" + std::to_string(d.mapIndex) + ".json";
    // The size test guards the index: with 3 scenes listed, mapIndex 3 is refused before sceneList
    // is read.
    if (d.mapIndex >= static_cast<int>(sceneList.size()) || sceneList[d.mapIndex] != expected) {
      faults.push_back(d.file + ": scene " + std::to_string(d.mapIndex) + " of scenes.json is not " +
                       expected);
    } else {
      engine::World& world = game.world();
      world.scenes().LoadSceneNow(d.mapIndex);
      std::vector<engine::Vec2> quad;
      if (!GroundInView(world, quad)) {
        faults.push_back(sceneFile + ": the overview camera does not look down on the ground");
      } else {
        // The view is convex, so four corners inside mean the whole rectangle is inside. The break
        // leaves only the corner loop, giving at most one message per footprint.
        for (const Placed& p : Footprints(d, trees))
          for (engine::Vec2 corner : {p.area.min, p.area.max, engine::Vec2(p.area.min.x, p.area.max.y),
                                      engine::Vec2(p.area.max.x, p.area.min.y)})
            if (!InsideConvex(quad, corner)) {
              faults.push_back(d.file + ": " + p.kind + " '" + p.name +
                               "': outside the overview camera's view");
              break;
            }
      }
    }
  } catch (const std::exception& e) {
    faults.push_back(sceneFile + ": does not load: " + e.what());
  }
  std::error_code ec;
  // With an error code the removal does not throw on failure, and leftovers are not reported as a
  // map fault.
  std::filesystem::remove_all(*dataDir, ec);
  return faults;
}

}  // namespace author
