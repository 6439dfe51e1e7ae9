#pragma once
// Draws a pole half transparent, frame by frame, while it may not stand where it is, and greyed once it
// stands as the last of its chain (it can feed nothing: a press on it starts no line).
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
class Renderer;
}  // namespace engine

namespace game {

class ElectricPole;

class PoleTransparencyController : public engine::Component {
 public:
  /// Alpha of the "_BaseColor" property while the pole may not stand where it is.
  static constexpr float kTransparentAlpha = 0.5f;

  /// Writes white with alpha 0.5 into the renderer's own "_BaseColor"; the shared material is untouched.
  void SetTransparent();
  /// Writes opaque white into the renderer's own "_BaseColor".
  void SetOpaque();
  bool IsTransparent() const { return _isTransparent; }
  /// True while the pole is drawn greyed as a spent one.
  bool IsMarkedSpent() const { return spentLook_; }
  /// The "_BaseColor" of a placed pole that can feed nothing.
  static constexpr float kSpentGrey = 0.55f;
  /// Marks the pole as one whose sale would open a route again (drawn in a warning tint) or unmarks it.
  void SetMarked(bool marked) { marked_ = marked; }
  bool IsMarked() const { return marked_; }

  /// Registers "PoleTransparencyController" and its scene field "_ren".
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Renderer* _ren = nullptr;
  ElectricPole* _pole = nullptr;
  bool _isTransparent = false;
  bool spentLook_ = false;
  bool marked_ = false;
  bool markedLook_ = false;
};

}  // namespace game
