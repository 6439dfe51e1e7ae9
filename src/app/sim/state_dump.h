#pragma once
// The state dump: one JSON object that says where the game stands, built section by section so that each
// subsystem of the game adds its own.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace sim {

using StateJson = nlohmann::ordered_json;

struct DumpOptions {
  /// Lists objects whose path is this one or lies below it ("*": every object); none: no "objects".
  std::optional<std::string> objects;
};

/// Every section in a fixed order.
StateJson DumpState(engine::World& world, const DumpOptions& options = {});

/// "scene" (the active scene's index, -1 when none), "frame", "time" (seconds of game time) and "scenes"
/// (the indices of the loaded scenes in load order).
void AddSceneSection(engine::World& world, StateJson& state);
/// "money": the player's current money.
void AddMoneySection(engine::World& world, StateJson& state);
/// "camera": the first active camera controller's "mount" (world position), "zoom", "minZoom" and
/// "maxZoom" (world units above the mount) and "state" (the current camera state's class name, "none"
/// before the first); null when no camera controller is active.
void AddCameraSection(engine::World& world, StateJson& state);
/// "ui": "panels", the UI manager's panels under their field names, each {"path", "active"} (null when
/// the field is not set; "panels" is null when no map is loaded), and "texts", every UI text of the
/// loaded scenes in hierarchy order, each {"scene", "path", "active", "text"}.
void AddUiSection(engine::World& world, StateJson& state);
/// "stations": every station of the loaded scenes (hidden ones too) in hierarchy order, each {"path",
/// "active", "id", "type", "canPlacePoles", "child" (the ID of the pole being dragged out of it, or null)}.
void AddStationsSection(engine::World& world, StateJson& state);
/// "poles": the active poles of each pole registry, in registry order, each {"id", "type", "position"
/// (world units), "parent" (ID), "energy", "childCount", "canPlacePoles", "child" (ID of the pole being
/// dragged out of it, or null), "record" (the saved record's fields, null before the pole is placed)}.
void AddPolesSection(engine::World& world, StateJson& state);
/// "trees": every tree of the loaded scenes in hierarchy order, each {"path", "cut", "cross" (the cross
/// marker is shown)}.
void AddTreesSection(engine::World& world, StateJson& state);
/// "save": "record", the run's save record in the save file's form (null before the run has one), and
/// "file", whether the save file exists in the data folder.
void AddSaveSection(engine::World& world, StateJson& state);
/// "tutorial": the first tutorial controller of the loaded scenes: "controller" (its type), "lesson" (the
/// current lesson's class name, null when idle), "started", "finishedCount", "queued" (lessons behind
/// the current one), "caption" (the text on the caption panel, null while it is hidden) and "hand"
/// (whether the pointing hand is shown); null when no map holds a tutorial controller.
void AddTutorialSection(engine::World& world, StateJson& state);
/// "hash": 16 hex digits of a 64-bit FNV-1a over every section before it and the exact bits of what they
/// round: the save record's text, each pole's world matrix and energy level, the camera rig's and the
/// main camera's world matrices. Two runs agree on it only when they computed the same numbers.
void AddHashSection(engine::World& world, StateJson& state);
/// "objects": scene index, path, active in the hierarchy, world position and component types.
void AddObjectsSection(engine::World& world, const std::string& filter, StateJson& state);

}  // namespace sim
