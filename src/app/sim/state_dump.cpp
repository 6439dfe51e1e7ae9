/*
 * Describes the state of a world as one JSON object for traces and checks. DumpState starts from
 * an empty object and passes it through the Add functions, which fill their own top-level keys
 * from the world. Two steps depend on order: the hash covers what is in the object when it is
 * computed, so it follows the other sections, and the optional object list comes after it, so
 * asking for the list does not change the hash. Values that are missing are mostly written as
 * null, which keeps their keys in place for state pointers.
 */
#include "app/sim/state_dump.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/platform/storage.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/camera/i_camera_state.h"
#include "game/economy/money_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"
#include "game/persistence/abstract_save_data_handler.h"
#include "game/persistence/save_data_writer.h"
#include "game/persistence/save_load_handler.h"
#include "game/trees/interactive_tree.h"
#include "game/tutorial/hand_controller.h"
#include "game/tutorial/tutorial_controller.h"
#include "game/ui/tutorial_text_panel.h"
#include "game/ui/ui_manager.h"

namespace sim {
namespace {

// Four decimals are enough to read a position and keep the dump free of float noise.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

// Matches whole path parts: the filter "UI/Shop" takes "UI/Shop" and "UI/Shop/Buy" but not
// "UI/Shopping". The size test comes first and keeps the index of the '/' inside the path.
bool PathMatches(const std::string& path, const std::string& filter) {
  if (filter == "*") return true;
  return path == filter || (path.size() > filter.size() && path.compare(0, filter.size(), filter) == 0 &&
                            path[filter.size()] == '/');
}

StateJson Point(engine::Vec3 p) { return {Rounded(p.x), Rounded(p.y), Rounded(p.z)}; }

// The pole type is written as a number here, while the poles section writes the name that ToString
// gives for the live pole.
StateJson DescribeRecord(const game::PlacedPoleData& r) {
  return {{"poleType", static_cast<int>(r.PoleType())},
          {"polePosition", Point(r.PolePosition())},
          {"targetPositions", {Point(r.TargetPositions()[0]), Point(r.TargetPositions()[1])}},
          {"energyLevel", r.EnergyLevel()},
          {"childCount", r.ChildCount()},
          {"isInBuilding", r.IsInBuilding()},
          {"id", r.ID()},
          {"parentID", r.ParentID()},
          {"buildingTargetPos", Point(r.BuildingTargetPos())},
          {"isPlaced", r.IsPlaced()},
          {"canPlace", r.CanPlacePoles()}};
}

// The caller passes the path because it has already built it for the filter. An object outside a
// scene gets scene -1.
StateJson DescribeObject(engine::Object& o, const std::string& path) {
  StateJson components = StateJson::array();
  for (const auto& c : o.components()) components.push_back(c->type() ? c->type()->name : "?");
  engine::Vec3 p = o.transform().position();
  return {{"scene", o.scene() ? o.scene()->buildIndex() : -1},
          {"path", path},
          {"active", o.activeInHierarchy()},
          {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}},
          {"components", components}};
}

// FNV-1a, 64 bits: the same on every platform and compiler.
class StateHash {
 public:
  // XORs the byte in before multiplying, and the product wraps modulo 2 to the 64th. The value
  // carries over from call to call, so both the order of the data and the order of the calls
  // change the result.
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
  }
  void Text(const std::string& text) { Bytes(text.data(), text.size()); }
  // The float's bits, byte by byte from the lowest, whatever the machine's byte order.
  void Float(float v) {
    std::uint32_t bits;
    // Copies the exact bits, without the rounding used for the dump: 1.0f is 0x3F800000 and goes
    // in as 00, 00, 80, 3F. Because the bits count, 0.0 and -0.0 hash differently.
    std::memcpy(&bits, &v, sizeof bits);
    unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                              static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    Bytes(bytes, sizeof bytes);
  }
  void Matrix(const engine::Mat4& m) {
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 4; ++row) Float(m[column][row]);
  }
  std::string Hex() const {
    // Sixteen hexadecimal digits and the terminating zero. The format pads with zeros, so the
    // length of the result is fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  // The starting value of the 64-bit variant, so a hash fed with nothing reads cbf29ce484222325.
  std::uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace

StateJson DumpState(engine::World& world, const DumpOptions& options) {
  StateJson state = StateJson::object();
  AddSceneSection(world, state);
  AddMoneySection(world, state);
  AddCameraSection(world, state);
  AddUiSection(world, state);
  AddStationsSection(world, state);
  AddPolesSection(world, state);
  AddTreesSection(world, state);
  AddSaveSection(world, state);
  AddTutorialSection(world, state);
  // Must follow the sections above, since it hashes the object as it stands; a section added after
  // it would not be covered in its rounded form.
  AddHashSection(world, state);
  if (options.objects) AddObjectsSection(world, *options.objects, state);
  return state;
}

void AddSceneSection(engine::World& world, StateJson& state) {
  // With no active scene the key holds -1, the value that "expect scene -1" checks for.
  engine::Scene* active = world.scenes().activeScene();
  state["scene"] = active ? active->buildIndex() : -1;
  state["frame"] = world.time().frameCount;
  state["time"] = world.time().time;
  StateJson loaded = StateJson::array();
  // The scene of surviving objects is no scene of the list.
  for (engine::Scene* s : world.scenes().loadedScenes())
    if (s != &world.scenes().persistentScene()) loaded.push_back(s->buildIndex());
  state["scenes"] = loaded;
  // Without a canvas the scale is reported as 1.
  const engine::Canvas* canvas = world.FindObjectOfType<engine::Canvas>(true);
  state["screen"] = {{"width", world.screenWidth()},
                     {"height", world.screenHeight()},
                     {"pixelRatio", world.pixelRatio()},
                     {"uiScale", canvas ? engine::ScaleFactorOf(canvas->object()) : 1.0f}};
}

void AddMoneySection(engine::World& world, StateJson& state) {
  // The parser turns "expect money" into the pointer "/money", so this key has to stay at the top
  // level under this name.
  state["money"] = game::MoneyStats::Of(world).CurrentMoney();
}

void AddCameraSection(engine::World& world, StateJson& state) {
  game::CameraController* controller = nullptr;
  // A map's tutorial may hold a second controller that is normally off: the dump shows the one at work.
  for (game::CameraController* c : world.FindObjectsOfType<game::CameraController>())
    if (c->isActiveAndEnabled()) {
      controller = c;
      break;
    }
  if (!controller) {
    state["camera"] = nullptr;
    return;
  }
  StateJson camera = StateJson::object();
  // The mount and the zoom are looked up separately, so a controller without one of them still
  // reports the other.
  if (engine::Transform* mount = controller->CameraMount()) {
    engine::Vec3 p = mount->position();
    camera["mount"] = {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
  } else {
    camera["mount"] = nullptr;
  }
  if (auto* zoom = controller->object().GetComponent<game::CameraZoomController>()) {
    camera["zoom"] = Rounded(zoom->CurrentZoomValue());
    camera["minZoom"] = Rounded(zoom->MinZoom());
    camera["maxZoom"] = Rounded(zoom->MaxZoom());
  } else {
    // The three keys stay present as null, so a state pointer to them resolves with or without a
    // zoom controller.
    camera["zoom"] = camera["minZoom"] = camera["maxZoom"] = nullptr;
  }
  game::ICameraState* current = controller->CurrentState();
  // A missing state is the text "none" here, not null.
  camera["state"] = current ? current->Name() : "none";
  state["camera"] = camera;
}

void AddUiSection(engine::World& world, StateJson& state) {
  StateJson ui = StateJson::object();
  // One UI manager per map; between maps there is none.
  auto managers = world.FindObjectsOfType<game::UIManager>(true);
  if (managers.empty()) {
    ui["panels"] = nullptr;
  } else {
    StateJson panels = StateJson::object();
    // The keys are the names that Panels gives. A null panel keeps its key with null, which tells
    // an unset panel from an inactive one.
    for (const auto& [field, panel] : managers.front()->Panels()) {
      if (panel)
        panels[field] = {{"path", panel->Path()}, {"active", panel->activeInHierarchy()}};
      else
        panels[field] = nullptr;
    }
    ui["panels"] = panels;
  }
  StateJson texts = StateJson::array();
  // Hidden texts are listed as well, so a reader has to look at "active" to know whether one is
  // showing.
  for (engine::Text* text : world.FindObjectsOfType<engine::Text>(true)) {
    engine::Object& o = text->object();
    texts.push_back({{"scene", o.scene() ? o.scene()->buildIndex() : -1},
                     {"path", o.Path()},
                     {"active", o.activeInHierarchy()},
                     {"text", text->text()}});
  }
  ui["texts"] = texts;
  state["ui"] = ui;
}

void AddStationsSection(engine::World& world, StateJson& state) {
  StateJson stations = StateJson::array();
  for (game::ElectricStation* s : world.FindObjectsOfType<game::ElectricStation>(true)) {
    // The child is given by its id instead of being nested. Both branches are wrapped in StateJson
    // below because the conditional operator needs a common type for an id and null.
    game::ElectricPole* child = s->ChildPole();
    stations.push_back({{"path", s->object().Path()},
                        {"active", s->object().activeInHierarchy()},
                        {"id", s->ID()},
                        {"type", game::ToString(s->PoleType())},
                        {"canPlacePoles", s->CanPlacePoles()},
                        {"child", child ? StateJson(child->ID()) : StateJson(nullptr)}});
  }
  state["stations"] = stations;
}

void AddPolesSection(engine::World& world, StateJson& state) {
  StateJson poles = StateJson::array();
  // Registry order; poles back in their pools are not part of the network.
  for (game::ElectricPolePool* pool : world.FindObjectsOfType<game::ElectricPolePool>(true))
    for (game::ElectricPole* p : pool->Poles()) {
      if (!p->object().activeInHierarchy()) continue;
      // The pole's own values and those of its record are written side by side, so a difference
      // between the two shows in the dump.
      const game::PlacedPoleData* record = p->PlacedData();
      game::ElectricPole* child = p->ChildPole();
      poles.push_back({{"id", p->ID()},
                       {"type", game::ToString(p->PoleType())},
                       {"position", Point(p->transform().position())},
                       {"parent", p->ParentID()},
                       {"energy", p->EnergyLevel()},
                       {"childCount", p->ChildCount()},
                       {"canPlacePoles", p->CanPlacePoles()},
                       {"child", child ? StateJson(child->ID()) : StateJson(nullptr)},
                       {"record", record ? DescribeRecord(*record) : StateJson(nullptr)}});
    }
  state["poles"] = poles;
}

void AddTreesSection(engine::World& world, StateJson& state) {
  StateJson trees = StateJson::array();
  // The null test on the cross comes before its active flag is read, so a tree without a cross
  // reports false.
  for (game::InteractiveTree* t : world.FindObjectsOfType<game::InteractiveTree>(true))
    trees.push_back({{"path", t->object().Path()},
                     {"cut", t->IsCut()},
                     {"cross", t->Cross() != nullptr && t->Cross()->activeInHierarchy()}});
  state["trees"] = trees;
}

void AddSaveSection(engine::World& world, StateJson& state) {
  StateJson save = StateJson::object();
  const game::SaveData* record = game::AbstractSaveDataHandler::Data(world);
  // No text results when there is no record or when Write returns none; both end up as null below.
  std::optional<std::string> text = record ? game::SaveDataWriter::Write(*record) : std::nullopt;
  // Parsed back into JSON instead of being stored as one string, so that state pointers can reach
  // the fields inside.
  save["record"] = text ? StateJson::parse(*text) : StateJson(nullptr);
  // Asks the storage, independently of the record in memory: a record can be present while there
  // is no file yet.
  save["file"] = world.storage().Exists(game::SaveLoadHandler::kFileName);
  state["save"] = save;
}

void AddTutorialSection(engine::World& world, StateJson& state) {
  // Without a controller the whole section is null, so pointers below "/tutorial" lead nowhere in
  // that case.
  game::TutorialController* controller = world.FindObjectOfType<game::TutorialController>(true);
  if (!controller) {
    state["tutorial"] = nullptr;
    return;
  }
  StateJson tutorial = StateJson::object();
  tutorial["controller"] = controller->type() ? controller->type()->name : "?";
  game::ITutorial* lesson = controller->CurrentTutorial();
  tutorial["lesson"] = lesson ? StateJson(lesson->Name()) : StateJson(nullptr);
  tutorial["started"] = controller->TutorStarted();
  tutorial["finishedCount"] = controller->FinishedCount();
  tutorial["queued"] = controller->QueuedCount();
  // The caption shows while its text widget is on screen; the panel hides the widget with itself.
  auto* panel = world.FindObjectOfType<game::TutorialTextPanel>(true);
  // The panel and its text widget can both be missing; either case gives a null caption, the same
  // as a hidden widget.
  engine::Text* caption = panel ? panel->text() : nullptr;
  tutorial["caption"] =
      caption && caption->object().activeInHierarchy() ? StateJson(caption->text()) : StateJson(nullptr);
  auto* hand = world.FindObjectOfType<game::HandController>(true);
  tutorial["hand"] = hand && hand->object().activeInHierarchy();
  state["tutorial"] = tutorial;
}

// Combines the dump so far with exact values, because rounding hides small differences: x
// positions 1.00001 and 1.00002 both read 1.0 in the dump, but their bits differ and so does the
// hash. Two runs give equal hashes only if the objects are also found in the same order.
void AddHashSection(engine::World& world, StateJson& state) {
  StateHash hash;
  hash.Text(state.dump());
  const game::SaveData* record = game::AbstractSaveDataHandler::Data(world);
  if (std::optional<std::string> text = record ? game::SaveDataWriter::Write(*record) : std::nullopt)
    hash.Text(*text);
  // Makes no active check, unlike AddPolesSection, so poles that the dump leaves out can still
  // change the hash.
  for (game::ElectricPole* p : world.FindObjectsOfType<game::ElectricPole>(true)) {
    hash.Matrix(p->transform().localToWorld());
    hash.Float(p->EnergyLevel());
  }
  for (game::CameraController* c : world.FindObjectsOfType<game::CameraController>(true))
    hash.Matrix(c->transform().localToWorld());
  // With no main camera nothing is added, not even a marker.
  if (engine::Camera* camera = world.mainCamera()) hash.Matrix(camera->transform().localToWorld());
  // Stored last, so the hash does not cover its own key.
  state["hash"] = hash.Hex();
}

void AddObjectsSection(engine::World& world, const std::string& filter, StateJson& state) {
  StateJson objects = StateJson::array();
  // Does not leave out the persistent scene as AddSceneSection does, so surviving objects can be
  // listed too.
  for (engine::Scene* s : world.scenes().loadedScenes())
    for (const auto& root : s->roots())
      root->ForEachInHierarchy([&](engine::Object& o) {
        std::string path = o.Path();
        // The filter is tested object by object and does not cut the walk short, because a match
        // can lie below a parent that does not match. A filter without matches gives an empty
        // list, while a dump without a filter has no "objects" key.
        if (PathMatches(path, filter)) objects.push_back(DescribeObject(o, path));
      });
  state["objects"] = objects;
}

}  // namespace sim
