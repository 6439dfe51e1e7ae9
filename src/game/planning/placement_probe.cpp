/*
 * Puts spare pole copies at trial spots in the live world, asks the pole's own placement test, and
 * works out which trees would have to go for it to pass. An edge test drags a child copy out of
 * its parent and, when no tree blocks the wires, turns to the footprint test, which has its own
 * copy. Trees counted as cut only have their colliders switched off until the query returns.
 * Queries reuse the same copies, so they must not overlap; removing the map's obstacles lasts
 * longer, until they are restored or the probe is destroyed.
 */
#include "game/planning/placement_probe.h"

#include <algorithm>

#include "engine/data/template_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_station.h"
#include "game/trees/interactive_tree.h"

namespace solver {
namespace {

// Searches upwards, so a collider on a child object still leads to its tree.
game::InteractiveTree* TreeOf(engine::Collider* c) {
  return c ? c->object().GetComponentInParent<game::InteractiveTree>() : nullptr;
}

bool Contains(const std::vector<game::InteractiveTree*>& list, const game::InteractiveTree* t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

CollidersOff::CollidersOff(const std::vector<game::InteractiveTree*>& trees) {
  for (game::InteractiveTree* t : trees) Add(t);
}

void CollidersOff::Add(game::InteractiveTree* tree) {
  engine::Collider* c = tree ? tree->TreeCollider() : nullptr;
  // Only colliders switched off here are recorded: one that was already off stays off afterwards,
  // and a tree given twice is recorded once. The pointers are raw, so the colliders must outlive
  // this object.
  if (!c || !c->enabled()) return;
  c->SetEnabled(false);
  off_.push_back(c);
}

CollidersOff::~CollidersOff() {
  for (auto it = off_.rbegin(); it != off_.rend(); ++it) (*it)->SetEnabled(true);
}

PlacementProbe::PlacementProbe(engine::World& world, engine::Transform* parent) : world_(world), home_(parent) {
  for (std::size_t i = 0; i < game::kPoleKinds.size(); ++i) {
    // The arrays are filled in kPoleKinds order but read by the number of the PoleType, so entry i
    // must be the kind whose type has the value i.
    const game::PoleType type = game::kPoleKinds[i].type;
    child_[i] = engine::Handle<game::ElectricPole>(Make(type));
    parent_[i] = engine::Handle<game::ElectricPole>(Make(type));
    footprint_[i] = engine::Handle<game::ElectricPole>(Make(type));
  }
}

PlacementProbe::~PlacementProbe() {
  RestoreObstacles();
  // A copy already destroyed along with its parent object reads as null and is skipped.
  for (auto* list : {&child_, &parent_, &footprint_})
    for (auto& h : *list)
      if (game::ElectricPole* p = h.get()) world_.DestroyNow(p->object());
}

game::ElectricPole* PlacementProbe::Make(game::PoleType type) {
  engine::Object* copy =
      world_.templates().Instantiate(world_.templates().Get(game::TemplateName(game::ElectricPole::KindOf(type))), home_);
  // A null here leaves an empty handle, and queries for that kind then return their default
  // verdict: a blocked footprint, or an edge that is not ok.
  if (!copy) return nullptr;
  copy->SetActive(false);
  return copy->GetComponent<game::ElectricPole>();
}

game::ElectricPole* PlacementProbe::Activate(game::ElectricPole* pole, float energy) {
  if (!pole) return nullptr;
  pole->object().SetActive(true);
  pole->Init(nullptr, energy, 0, 0);
  return pole;
}

void PlacementProbe::Deactivate(game::ElectricPole* pole) {
  if (pole) pole->object().SetActive(false);
}

Footprint PlacementProbe::TestFootprint(game::PoleType type, engine::Vec3 ground) {
  Footprint out;
  game::ElectricPole* probe = Activate(footprint_[static_cast<int>(type)].get(), 1.0f);
  if (!probe) return out;
  probe->transform().SetPosition(ground);
  // The pole's own test decides; the search below only explains a refusal. It can find nothing to
  // blame, leaving blocked false and the tree list empty.
  if (probe->CanBePlacedHere()) {
    out.blocked = false;
  } else {
    // Blocked: by trees alone (which a cut clears) or by something that stays.
    out.blocked = false;
    const engine::Collider* own = probe->OwnCollider();
    for (engine::Collider* c : world_.physics().OverlapSphere(ground, game::ElectricPole::kFootprintRadius,
                                                              probe->ObstacleMask())) {
      if (c == own) continue;
      const game::Building* b = c->object().GetComponentInParent<game::Building>();
      // An unpowered building of the pole's own type is no obstacle to it.
      if (b && !b->IsBeingPowered() && b->PoleType() == type) continue;
      game::InteractiveTree* tree = TreeOf(c);
      if (tree && !tree->IsCut()) {
        // A tree may have several colliders in the sphere but is listed once. Trees stay listed
        // even when something else sets blocked.
        if (!Contains(out.trees, tree)) out.trees.push_back(tree);
      } else {
        out.blocked = true;
      }
    }
  }
  if (probe->IsNearBuilding()) out.building = probe->Building();
  Deactivate(probe);
  return out;
}

game::InteractiveTree* PlacementProbe::FirstTreeOn(engine::Vec3 from, engine::Vec3 to,
                                                   engine::LayerMask mask) {
  // Only the first hit counts: with a rock in front of a tree the answer is null, since cutting
  // that tree would not free the wire.
  auto hit = world_.physics().Linecast(from, to, mask);
  return hit ? TreeOf(hit->collider) : nullptr;
}

EdgeCheck PlacementProbe::TestEdge(const NetworkNode& parent, game::PoleType type, engine::Vec3 ground,
                                   const std::vector<game::InteractiveTree*>& alreadyCut, bool allowCuts) {
  EdgeCheck out;
  // Lives until the function returns, so trees added in one round stay out of the way in the next,
  // and every exit switches them on again.
  CollidersOff cut(alreadyCut);
  const int t = static_cast<int>(type);
  // The parent: the real station or pole, or a stand-in turned as the planned pole would be.
  game::ElectricPole* stand = nullptr;
  std::span<engine::Transform* const> from = parent.targets;
  if (from.empty()) {
    stand = Activate(parent_[static_cast<int>(parent.type)].get(), parent.energy);
    if (!stand) return out;
    stand->transform().SetPosition(parent.position);
    stand->transform().LookAt(parent.facing);
    from = std::span<engine::Transform* const>(stand->Targets());
  }
  game::ElectricPole* child = Activate(child_[t].get(), 1.0f);
  if (!child) {
    Deactivate(stand);
    return out;
  }
  // As a drag out of the parent: the child starts on the parent, wired to it, and follows the finger.
  auto startDrag = [&] {
    child->transform().SetPosition(parent.position);
    child->SetLineRendererPositions(from);
    child->FollowParent(parent.position, ground, from);
  };
  startDrag();
  // Read back from the child, as the drag step decides where the pole ends up, which need not be
  // `ground`.
  out.position = child->transform().position();
  const engine::LayerMask mask = child->ObstacleMask();
  // Each round finds what blocks, switches it off and tests again, at most 16 times. With two
  // trees in line on a wire and a third on the footprint, rounds 0 and 1 take the wire trees,
  // round 2 the third, and the next test can pass with three cuts.
  for (int round = 0; round < 16 && !child->CanBePlacedHere(); ++round) {
    game::InteractiveTree* blocking = nullptr;
    const auto& own = child->Targets();
    // Wires pair the child's point i with the parent's point i; only the first two pairs are
    // tried, and a missing point skips its pair.
    for (std::size_t i = 0; i < 2 && !blocking && i < own.size() && i < from.size(); ++i)
      if (own[i] && from[i]) blocking = FirstTreeOn(own[i]->position(), from[i]->position(), mask);
    if (!blocking) {
      // The footprint: a tree standing on it can be cut too.
      Deactivate(child);
      // The child is inactive by now because TestFootprint leaves out only its own copy's collider
      // and could take the child for an obstacle.
      Footprint fp = TestFootprint(type, out.position);
      Activate(child, 1.0f);
      // Activate has run Init again, so the drag is repeated to set position and wires before the
      // next test.
      startDrag();
      // Cutting cannot help against something that stays, and with no tree to cut the remaining
      // rounds would repeat unchanged.
      if (fp.blocked || fp.trees.empty()) break;
      for (game::InteractiveTree* tree : fp.trees) {
        out.cuts.push_back(tree);
        cut.Add(tree);
      }
      continue;
    }
    out.cuts.push_back(blocking);
    cut.Add(blocking);
  }
  // Tested again because the loop also ends by break or by running out of rounds. With allowCuts
  // false, a spot needing one cut is not ok, yet `cuts` still names the tree.
  if (child->CanBePlacedHere() && (allowCuts || out.cuts.empty())) {
    out.ok = true;
    if (child->IsNearBuilding()) out.building = child->Building();
  }
  Deactivate(child);
  Deactivate(stand);
  return out;
}

void PlacementProbe::RemoveObstacles() {
  const int obstacleLayer = world_.layers().ByName("Obstacle");
  for (engine::Collider* c : world_.FindObjectsOfType<engine::Collider>()) {
    if (!c->enabled()) continue;
    engine::Object& o = c->object();
    // Without an "Obstacle" layer the index is negative and only trees count.
    bool obstacle = TreeOf(c) != nullptr || (obstacleLayer >= 0 && o.layer() == obstacleLayer);
    // Buildings, poles and stations keep their colliders even on the obstacle layer.
    if (!obstacle || o.GetComponentInParent<game::Building>() ||
        o.GetComponentInParent<game::ElectricPole>() || o.GetComponentInParent<game::ElectricStation>())
      continue;
    c->SetEnabled(false);
    // Only colliders that were on get here, so a second call adds none twice. Handles are kept
    // because a collider may be destroyed before the restore.
    switchedOff_.emplace_back(c);
  }
}

void PlacementProbe::RestoreObstacles() {
  for (auto it = switchedOff_.rbegin(); it != switchedOff_.rend(); ++it)
    if (engine::Collider* c = it->get()) c->SetEnabled(true);
  // Emptied so that the destructor's call after an explicit restore does nothing.
  switchedOff_.clear();
}

}  // namespace solver
