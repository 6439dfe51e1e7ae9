#pragma once
// Turns the player's touches on the map into calls on the touchable world objects, carrying the current
// interaction mode; tells the camera which transform to follow while something is dragged.
#include <cstdint>

#include "engine/core/event.h"
#include "engine/input/pointer_handler.h"
#include "engine/registry/field_codec.h"
#include "engine/scene/component.h"
#include "game/common/game_types.h"
#include "game/network/interactive_go.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class InteractionController : public engine::Component, public engine::IPointerHandler {
 public:
  /// Raised with the held object's transform of interest when a drag begins, and with none on release.
  engine::Event<engine::Transform*> InteractiveTargetTransformChanged{
      "InteractionController.InteractiveTargetTransformChanged"};
  /// Process-wide: raised on every SetInteractionMode, also when the mode does not change.
  static inline engine::Event<InteractionMode> InteractionModeSwitched{
      "InteractionController.InteractionModeSwitched"};

  /// Process-wide: the game refused what the player tried, with why: "no_room" (a pole let go where it
  /// cannot stand) or "no_money" (too little money for a pole or a cut). Nothing changed.
  static inline engine::Event<const char*> MoveRefused{"InteractionController.MoveRefused"};
  static constexpr const char* kNoRoom = "no_room";
  static constexpr const char* kNoMoney = "no_money";

  InteractionMode CurrentMode() const { return _currentMode; }
  /// The layers a press can take an object on (scene-set).
  engine::LayerMask InteractiveMask() const { return _interactiveMask; }
  /// The object held by the current press, or null.
  IInteractiveGO* CurrentInteractive() const;
  /// Trees cut by presses so far. A press and its release may come in one frame, so a per-frame look at
  /// the held object can miss a cut; this count cannot.
  std::uint32_t TreesCut() const { return _treesCut; }
  void SetInteractionMode(InteractionMode interactionMode);

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  /// Lets go of the held object as a release does, but the object abandons what the press started.
  void OnPointerCancel(const engine::PointerEvent& e) override;

  static void Register(engine::ComponentRegistry& registry);

 protected:
  /// A router switched off mid-press (its camera handed over) never hears the release: what the press
  /// started is cancelled, so no station or pole is left holding a pole nobody drags.
  void OnDisable() override;

 private:
  void LetGo(void (IInteractiveGO::*step)(const InteractionData&));
  // What a press at a screen point takes: the object its ray meets if that takes presses in the
  // current mode, else the nearest one within a finger's reach; null when there is none.
  engine::Component* PressTarget(engine::Vec2 screenPoint);
  // Whether the pole being dragged out of the held object stands where it would attach to a building;
  // true when nothing is dragged out, so that nothing is moved.
  bool DraggedPoleMeetsABuilding();

  engine::LayerMask _groundMask;
  engine::LayerMask _interactiveMask;
  // Held through its component's lifetime, so a held object destroyed mid-press is simply let go.
  engine::Handle<engine::Component> _interactiveComponent;
  IInteractiveGO* _interactiveTarget = nullptr;
  engine::Transform* _currentInteractiveTransform = nullptr;
  InteractionMode _currentMode = InteractionMode::YellowPolePlant;
  std::uint32_t _treesCut = 0;
};

}  // namespace game
