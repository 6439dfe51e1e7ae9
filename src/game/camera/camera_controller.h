#pragma once
// Turns one-finger drags into a goal for the camera mount, follows the object the player drags, and
// runs the camera state machine once per frame. The current camera state moves the mount.
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class BeginOrderCameraState;
class CameraStateMachine;
class CameraZoomController;
class DefaultCameraState;
class ICameraState;
class InteractionController;
class PanOutCameraState;

/// Sits on the map's input object beside the InteractionController and the CameraZoomController and
/// takes the same pointer events as the router. Owns its state machine and the three states.
class CameraController : public engine::Component, public engine::IPointerHandler {
 public:
  /// Longest pointer movement of one drag event that counts, in screen pixels, unless the scene sets
  /// one. The goal moves by the finger's movement over the ground.
  static constexpr float kDefaultMaxDragDelta = 35.0f;
  /// Glide rate of the default and begin-order states, in fractions per second, unless the scene sets one.
  static constexpr float kDefaultLerpValue = 1.0f;
  /// A press leaves at most this much of a glide still under way, in world units.
  static constexpr float kPressGlideLeft = 1.0f;
  /// While an object the player drags is followed the view holds still until the object comes within
  /// this many dp of the screen's edge, then moves just enough to keep it there: a pulled pole stays
  /// under the finger. A target given through UpdateTarget (a lesson showing a place) is centred.
  static constexpr float kFollowMarginDp = 40.0f;

  CameraController();
  ~CameraController() override;

  /// The world position the mount glides to in the default state.
  engine::Vec3 TargetPos() const { return _targetPos; }
  /// X: world X offset of the mount from a followed object; Y: its world Z offset. Y follows the zoom.
  engine::Vec2 ViewOffset() const { return _viewOffset; }
  /// The goal set by the player's drags, in world units.
  engine::Vec3 DragPos() const { return _dragPos; }
  /// The longest movement of one drag event that counts, in screen pixels.
  float MaxDragDelta() const { return _maxDragDelta; }
  /// The mount's offset from the followed object, taken when following began.
  engine::Vec3 Offset() const { return _offset; }
  /// The object being followed; null when none (or it is gone).
  engine::Transform* CurrentTarget() const;
  bool IsDragging() const { return _isDragging; }
  /// The camera mount (scene-set, not owned); null when the scene sets none.
  engine::Transform* CameraMount() const { return _cameraMount; }
  /// The state machine's current state; null before InitCamStateMachine.
  ICameraState* CurrentState() const;
  bool IsInDefaultState() const;
  /// The state machine and its states; null before InitCamStateMachine. Owned by this controller.
  CameraStateMachine* StateMachine() const { return _stateMachine.get(); }
  DefaultCameraState* DefaultState() const { return _defaultState.get(); }
  BeginOrderCameraState* BeginOrderState() const { return _beginOrderState.get(); }
  PanOutCameraState* PanOutState() const { return _panOutState.get(); }

  /// Builds the state machine and its states once and enters the pan-out state; later calls do nothing.
  /// May come before this component's own set-up (the tutorials call it when they are built).
  void InitCamStateMachine();
  /// Starts following `newTarget` with the mount's present offset, or stops following when it is null.
  void UpdateTarget(engine::Transform* newTarget);
  /// Recomputes TargetPos: the drag goal, or the followed object plus the offset.
  void UpdateTargetPos();
  void SetDragPos(engine::Vec3 pos) { _dragPos = pos; }
  /// View offset Y = the interpolation from -19 (zoomed in) to -23 (zoomed out) at `t`, limited to 0..1.
  void IncrementYViewOffset(float t);

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

  /// Registers "CameraController" and its scene fields.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The state step, after every per-frame step; skipped while two or more fingers are down.
  void LateUpdate() override;

 private:
  engine::Vec3 MountPosition() const;
  // The goal while an object at `target` is followed: kept inside the margins when the player drags
  // it, else the target plus the offset.
  engine::Vec3 FollowGoal(engine::Vec3 target) const;
  // The goal that brings an object at `target` back inside the screen less its margins; the mount
  // itself while it is inside.
  engine::Vec3 KeepInsideMargins(engine::Vec3 target) const;
  // The ground plane (height 0) under a screen point, through the main camera; none without one or
  // above the horizon.
  std::optional<engine::Vec3> GroundUnder(engine::Vec2 screenPoint) const;

  engine::Transform* _cameraMount = nullptr;
  engine::Vec2 _viewOffset{0.0f, -19.0f};
  float _maxDragDelta = kDefaultMaxDragDelta;
  float _lerpValue = kDefaultLerpValue;
  std::unique_ptr<CameraStateMachine> _stateMachine;
  std::unique_ptr<DefaultCameraState> _defaultState;
  std::unique_ptr<BeginOrderCameraState> _beginOrderState;
  std::unique_ptr<PanOutCameraState> _panOutState;
  engine::Handle<InteractionController> _interactionController;
  float _viewOffsetYOnZoomIn = -19.0f;
  float _viewOffsetYOnZoomOut = -23.0f;
  engine::Vec3 _targetPos{0.0f};
  // Held through its object, so that a followed object destroyed while it is followed reads as none.
  engine::Handle<engine::Object> _currentTarget;
  engine::Vec3 _offset{0.0f};
  engine::Vec3 _dragPos{0.0f};
  bool _isDragging = false;
  bool _isInit = false;
  // The followed object is one the player drags (announced by the router), not a place a lesson shows.
  bool _followsDraggedObject = false;
  engine::SubscriptionId targetSubscription_ = 0;
};

}  // namespace game
