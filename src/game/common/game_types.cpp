/*
 * Turns the shared enums into static text and wraps that text, or a struct's fields, as JSON for
 * traces; pole names come from the kind table, the others from switches, and a value outside its
 * enum reads as "?".
 */
#include "game/common/game_types.h"

#include "game/common/pole_kinds.h"

namespace game {

const char* ToString(PoleType type) {
  // The table's names are literals: their views end in a NUL.
  const PoleKind* kind = FindPoleKind(type);
  return kind ? kind->name.data() : "?";
}

const char* ToString(InteractionMode mode) {
  switch (mode) {
    case InteractionMode::YellowPolePlant: return "YellowPolePlant";
    case InteractionMode::BluePolePlant: return "BluePolePlant";
    case InteractionMode::RedPolePlant: return "RedPolePlant";
    case InteractionMode::TreeCut: return "TreeCut";
    case InteractionMode::Null: return "Null";
  }
  // Reached by a number cast to the enum without an enumerator, such as 5; having no default label
  // lets compilers warn about a forgotten mode.
  return "?";
}

const char* ToString(LevelState state) {
  switch (state) {
    case LevelState::start: return "start";
    case LevelState::complete: return "complete";
    case LevelState::fail: return "fail";
  }
  return "?";
}

nlohmann::json TraceValue(PoleType type) { return ToString(type); }
nlohmann::json TraceValue(InteractionMode mode) { return ToString(mode); }
nlohmann::json TraceValue(LevelState state) { return ToString(state); }
nlohmann::json TraceValue(const InteractionData& data) {
  const auto& p = data.InteractionPosition;
  // Pairs led by a string become a JSON object, three bare numbers an array: {"mode": "TreeCut",
  // "position": [1.0, 0.0, 2.0]}.
  return {{"mode", ToString(data.mode)}, {"position", {p.x, p.y, p.z}}};
}
nlohmann::json TraceValue(const OrderData& data) {
  return {{"BuildingsPowered", data.BuildingsPowered}, {"BuildingsInOrder", data.BuildingsInOrder}};
}

}  // namespace game
