#pragma once
// The tutorials' pointing hand. Its world face is a 3D hand in the map (over a station or a tree, held
// in front of the camera, or walked along way points); its screen face hovers over a UI button. One face
// shows at a time; the lessons show and hide the whole hand by activating its object.
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ComponentRegistry;
}  // namespace engine

namespace game {

class HandMount;

class HandController : public engine::Component {
 public:
  /// Share of the gap to the camera goal covered per second while following the camera.
  static constexpr float kFollowRate = 5.0f;
  /// Share of the remaining way to the next way point covered per second by the walk.
  static constexpr float kWalkRate = 1.8f;
  /// A way point counts as reached within this distance, in world units.
  static constexpr float kArrivalDistance = 0.1f;
  /// Pause at the last way point before the walk starts again, in seconds of game time.
  static constexpr double kLapPause = 0.2;

  /// Plays "Idle" on the world hand (`world`) or on the screen hand.
  void SetIdleState(bool world);
  /// Plays "MoveAround" on the world hand.
  void SetMoveAroundState();
  /// Plays "MakeCable" on the world hand (`world`) or on the screen hand.
  void SetMakeCableState(bool world);
  /// Plays "Chainsaw" on the world hand (`world`) or on the screen hand.
  void SetChainsawState(bool world);
  /// Plays "FingerScale" on the world hand (`world`) or on the screen hand.
  void SetFingerScaleState(bool world);

  /// Puts the hand at `goalPosition` (world units), 3 units higher when `applyOffset`.
  void SetNewGoalPosition(engine::Vec3 goalPosition, bool applyOffset);
  /// Shows the screen hand over `button` (a UI element, not owned) playing "Chainsaw"; hides the world hand.
  void HoverOverButton(engine::Object* button);
  /// Hides the screen hand and shows the world hand.
  void StopHover();
  /// Starts following the camera mount (putting the hand at once at its place before it), or stops.
  void FollowCamera(bool value);
  /// Starts walking the world hand along `wayPoints` (scene transforms, not owned), lap after lap. A walk
  /// already running goes on; call StopMoveBetweenPoints first to restart.
  void MoveBetweenPoints(const std::vector<engine::Transform*>& wayPoints);
  /// Stops every walk and puts the world hand back on the hand's own transform.
  void StopMoveBetweenPoints();

  /// The lift added by SetNewGoalPosition on request, world units.
  engine::Vec3 Offset() const { return _offset; }
  /// Where the hand sits relative to the camera mount while it follows it, world units.
  engine::Vec3 CamOffset() const { return _camOffset; }
  bool IsFollowingCamera() const { return _followCamera; }
  /// The world hand (scene-set child of this object, not owned); null when the scene sets none.
  engine::Object* WorldHand() const { return _worldHand; }
  /// The screen hand's anchor (scene-set, not owned); null when the scene sets none.
  HandMount* UiHandMount() const { return _uiHandMount; }
  /// The animation players of the two faces; null when a face has none.
  engine::Animator* WorldAnimator() const { return _worldAnimator.get(); }
  engine::Animator* UiAnimator() const { return _uiAnimator.get(); }

  /// Registers "HandController" with its scene fields `_cameraMount`, `_worldHand` and `_uiHandMount`.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  /// Follows the camera mount, after every per-frame step.
  void LateUpdate() override;

 private:
  // The set-up; lessons may reach the hand before its object first comes alive, so it also runs on demand.
  void Init();
  void Play(bool world, const std::string& state);
  // The walk itself; way points are held through their objects, so one destroyed mid-walk ends the walk.
  engine::Routine MoveBetweenPointsCoroutine(std::vector<engine::Handle<engine::Object>> points);

  engine::Transform* _cameraMount = nullptr;
  engine::Object* _worldHand = nullptr;
  HandMount* _uiHandMount = nullptr;
  std::string _idleAnim;
  std::string _makeCableAnim;
  std::string _chainsawAnim;
  std::string _fingerScaleAnim;
  std::string _moveAroundAnim;
  engine::Handle<engine::Animator> _worldAnimator;
  engine::Handle<engine::Animator> _uiAnimator;
  engine::Vec3 _offset{0.0f, 3.0f, 0.0f};
  engine::Vec3 _camOffset{0.0f, -6.0f, 20.0f};
  bool _followCamera = false;
  bool _isInit = false;
};

}  // namespace game
