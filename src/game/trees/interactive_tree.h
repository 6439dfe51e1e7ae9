#pragma once
// A tree that blocks power lines until the player cuts it in chainsaw mode.
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/common/game_types.h"
#include "game/network/interactive_go.h"

namespace engine {
class Collider;
class ComponentRegistry;
}  // namespace engine

namespace game {

class TreeBranches;

class InteractiveTree : public engine::Component, public IInteractiveGO {
 public:
  /// Price of one cut, in money units.
  static constexpr std::int32_t kCutCost = 25;
  /// Process-wide: the player cut a tree with the chainsaw (not a cut restored from the save file), with
  /// the path of the tree's object.
  static inline engine::Event<std::string> TreeCut{"InteractiveTree.TreeCut"};

  /// The tree has been cut; it never grows back while the map is loaded.
  bool IsCut() const { return _isCut; }
  /// Price of a cut once set up (kCutCost), 0 before.
  std::int32_t Cost() const { return _cost; }
  /// The collider that pointer rays and the poles' obstacle tests hit (set in the scene, not owned).
  engine::Collider* TreeCollider() const { return _collider; }
  /// The cross marker shown over an uncut tree in chainsaw mode (set in the scene, not owned).
  engine::Object* Cross() const { return _cross; }
  TreeBranches* Branches() const { return _branches; }

  /// Cuts the tree without charging: its collider goes off, its cross hides, and its crown falls
  /// (`playAnim`) or disappears at once. The save handler restores saved cuts with `playAnim` false.
  void Cut(bool playAnim);

  engine::Transform* TransformOfInterest() override;
  /// In chainsaw mode, with enough money: cuts with the fall and then charges kCutCost.
  void BeginInteract(const InteractionData& data) override;
  void ContinueInteract(const InteractionData& data) override;
  void EndInteract(const InteractionData& data) override;
  void CancelInteract(const InteractionData& data) override;

  /// Registers "InteractiveTree" and its scene fields "_collider" and "_cross".
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Init();
  void OnInteractionModeSwitched(InteractionMode mode);
  void ShowCross();
  void HideCross();

  engine::Collider* _collider = nullptr;
  engine::Object* _cross = nullptr;
  TreeBranches* _branches = nullptr;
  std::int32_t _cost = 0;
  bool _isCut = false;
  bool _isInit = false;
  engine::SubscriptionId modeSubscription_ = 0;
};

}  // namespace game
