/*
 * Puts a refused move into words and data. A RefusalReason becomes either a fixed code, which the
 * trace value carries, or an English sentence. For a pole that may not stand where it is, the
 * reason is worked out afresh from the physics world, by looking at what overlaps its footprint
 * and then at its wires. Nothing here keeps state or changes the pole.
 */
#include "game/network/move_refusal.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_station.h"
#include "game/trees/interactive_tree.h"

namespace game {

namespace {

// Water is told from the other fixed obstacles by what it is drawn with: the map's rivers and lakes are
// all drawn with the content's "water" mesh, on their collider's own object.
bool IsWater(const engine::Object& object) {
  // Looks at this object alone, not its parents. An obstacle without a mesh renderer counts as not
  // water, so the caller reports it as rock.
  const auto* mesh = object.GetComponent<engine::MeshRenderer>();
  return mesh && mesh->mesh() == "water";
}

}  // namespace

const char* MoveRefusal::Code(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::kNone: return "none";
    case RefusalReason::kOutOfReach: return "out_of_reach";
    case RefusalReason::kEnergySpent: return "energy_spent";
    case RefusalReason::kWater: return "water";
    case RefusalReason::kRock: return "rock";
    case RefusalReason::kTree: return "tree";
    case RefusalReason::kOtherColour: return "other_colour";
    case RefusalReason::kPoweredHouse: return "powered_house";
    case RefusalReason::kTooClose: return "too_close";
    case RefusalReason::kRedFeedsRed: return "red_feeds_red";
    case RefusalReason::kNoMoney: return "no_money";
    case RefusalReason::kStationUsed: return "station_used";
    case RefusalReason::kWrongColour: return "wrong_colour";
  }
  // Reached only by a value outside the listed cases. With no default label, compilers can warn
  // when a new reason is left out.
  return "none";
}

const char* MoveRefusal::Text(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::kNone: return "";
    case RefusalReason::kOutOfReach: return "Out of reach";
    case RefusalReason::kEnergySpent: return "No energy left in this pole";
    case RefusalReason::kWater: return "Poles can't stand in water";
    case RefusalReason::kRock: return "A rock is in the way";
    case RefusalReason::kTree: return "A tree is in the way: cut it";
    case RefusalReason::kOtherColour: return "This house needs another colour";
    case RefusalReason::kPoweredHouse: return "This house already has power";
    case RefusalReason::kTooClose: return "Too close to another pole";
    case RefusalReason::kRedFeedsRed: return "This red pole already feeds a red one";
    case RefusalReason::kNoMoney: return "Not enough money";
    case RefusalReason::kStationUsed: return "This station is already used";
    case RefusalReason::kWrongColour: return "Can't feed this colour from here";
  }
  return "";
}

std::optional<RefusalReason> MoveRefusal::WhyCannotStand(const ElectricPole& pole) {
  // The placement test's own steps, in its order, naming the first thing that fails it.
  engine::PhysicsWorld& physics = pole.world().physics();
  // The pole's own collider can lie inside the sphere tested. Unless skipped, it would lead back
  // to this pole and give kTooClose.
  const engine::Collider* own = pole.OwnCollider();
  for (engine::Collider* c :
       physics.OverlapSphere(pole.transform().position(), ElectricPole::kFootprintRadius, pole.ObstacleMask())) {
    if (c == own) continue;
    const engine::Object& object = c->object();
    if (const Building* building = object.GetComponentInParent<Building>()) {
      // Power is tested before colour: a powered house of another colour gives kPoweredHouse, not
      // kOtherColour. An unpowered house of the pole's colour is no obstacle, so the search goes
      // on.
      if (building->IsBeingPowered()) return RefusalReason::kPoweredHouse;
      if (building->PoleType() != pole.PoleType()) return RefusalReason::kOtherColour;
      continue;
    }
    if (object.GetComponentInParent<InteractiveTree>()) return RefusalReason::kTree;
    if (object.GetComponentInParent<ElectricPole>() || object.GetComponentInParent<ElectricStation>())
      return RefusalReason::kTooClose;
    // Whatever is left counts as rock unless drawn as water, so a new kind of obstacle needs its
    // own test above.
    return IsWater(object) ? RefusalReason::kWater : RefusalReason::kRock;
  }
  // Reached only when no collider gave a reason, so a footprint obstacle is named before a blocked
  // wire.
  if (pole.WireBlockedByTree()) return RefusalReason::kTree;
  return std::nullopt;
}

nlohmann::json TraceValue(const RefusalNotice& notice) {
  // Indexed by the numeric value of the phase: order and length must match RefusalPhase, or the
  // lookup names the wrong phase or reads past the end.
  static constexpr const char* kPhases[] = {"drag", "release", "press"};
  return {{"reason", MoveRefusal::Code(notice.reason)},
          {"phase", kPhases[static_cast<int>(notice.phase)]},
          {"at", {notice.at.x, notice.at.y, notice.at.z}}};
}

}  // namespace game
