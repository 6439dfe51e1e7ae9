#pragma once
// The one table of pole kinds: every rule and every look that differs between the kinds of pole. The
// game (prices, reach, modes, energy, the one-of-its-kind rule), the renderer (mesh, shadow), the
// authoring tool (names, colours) and the solver read it here; a new kind is a row, an enum value of
// PoleType and its plant mode, a template and a mesh.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/registry/component_registry.h"
#include "game/common/game_types.h"

namespace game {

struct PoleKind {
  PoleType type;
  std::string_view name;         ///< in traces and the state dump: "Yellow"
  std::string_view contentName;  ///< in content names: template "<name>_pole", house "house_<name>"
  std::int32_t price;            ///< money units
  float reach;                   ///< world units a wire from the pole's parent may span to it
  /// Energy a pole hanging from this one has less, in energy steps (ElectricPole::kEnergyStep).
  float energyDrop;
  InteractionMode plantMode;  ///< the mode that plants this kind
  /// A pole of this kind feeds one pole of its own kind at a time (until that one is removed).
  bool feedsOneOfItsKind;
  std::array<double, 3> colour;  ///< RGB, 0 to 1: bands, map plots (written in generated scenes as is)
  std::string_view mesh;        ///< the renderer's mesh of the pole
  float shadowRadius;           ///< world units of its blob shadow
};

/// Cheapest first; a pole feeds the kinds up to its own (a blue pole feeds yellow and blue ones). The
/// order is PoleType's, which the save file writes as a number.
inline constexpr std::array<PoleKind, 3> kPoleKinds = {{
    {PoleType::Yellow, "Yellow", "yellow", 100, 3.0f, 0.5f, InteractionMode::YellowPolePlant, false,
     {1.0, 0.82, 0.1}, "pole_yellow", 0.45f},
    {PoleType::Blue, "Blue", "blue", 150, 6.0f, 1.0f, InteractionMode::BluePolePlant, false,
     {0.2, 0.45, 0.95}, "pole_blue", 0.5f},
    {PoleType::Red, "Red", "red", 300, 10.0f, 1.5f, InteractionMode::RedPolePlant, true, {0.9, 0.2, 0.15},
     "pole_red", 0.65f},
}};

/// The row of `type`; null for a value outside PoleType (types also arrive as numbers from files).
constexpr const PoleKind* FindPoleKind(PoleType type) {
  for (const PoleKind& kind : kPoleKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}
/// The row planted in `mode`; null for the chainsaw and no mode.
constexpr const PoleKind* FindPoleKindPlantedIn(InteractionMode mode) {
  for (const PoleKind& kind : kPoleKinds)
    if (kind.plantMode == mode) return &kind;
  return nullptr;
}
/// Whether a pole of kind `parent` may feed one of kind `child` (the one-of-its-kind rule aside).
constexpr bool Feeds(const PoleKind& parent, const PoleKind& child) { return child.price <= parent.price; }
/// Scene fields holding a pole type take only the table's types.
inline constexpr engine::FieldRange<PoleType> kPoleTypeRange{kPoleKinds.front().type, kPoleKinds.back().type};
/// The pole template of a kind: "yellow_pole".
inline std::string TemplateName(const PoleKind& kind) { return std::string(kind.contentName) + "_pole"; }

static_assert([] {
  for (std::size_t i = 0; i < kPoleKinds.size(); ++i)
    if (static_cast<std::size_t>(kPoleKinds[i].type) != i || (i > 0 && kPoleKinds[i].price < kPoleKinds[i - 1].price))
      return false;
  return true;
}(), "pole kinds are in PoleType order, cheapest first");

}  // namespace game
