#include "game/network/visuals/pole_transparency_controller.h"

#include "engine/registry/component_registry.h"
#include "engine/render/renderer.h"
#include "game/network/electric_pole.h"

namespace game {

namespace {
const engine::Vec4 kOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Vec4 kTransparentWhite(1.0f, 1.0f, 1.0f, PoleTransparencyController::kTransparentAlpha);
constexpr float kGrey = PoleTransparencyController::kSpentGrey;
const engine::Vec4 kSpentColour(kGrey, kGrey, kGrey, 1.0f);
// A warm tint over the pole's own colour: this pole, sold back, opens a route again.
const engine::Vec4 kMarkedColour(1.0f, 0.45f, 0.3f, 1.0f);
}  // namespace

void PoleTransparencyController::Awake() { _pole = object().GetComponent<ElectricPole>(); }

void PoleTransparencyController::Update() {
  if (!_pole || !_ren) return;
  // The renderer is written only when the state flips: this runs for every pole every frame. A pole
  // being dragged was tested by this frame's drag step already.
  const bool canStand = _pole->CanBePlacedHereThisFrame();
  const bool spent = _pole->PlacedData() && _pole->EnergyLevel() < ElectricPole::kLastPoleLevel;
  if (canStand && (_isTransparent || spent != spentLook_ || marked_ != markedLook_)) {
    if (marked_) {
      _ren->SetColorProperty(engine::Renderer::kBaseColor, kMarkedColour);
    } else if (spent) {
      _ren->SetColorProperty(engine::Renderer::kBaseColor, kSpentColour);
    } else {
      SetOpaque();
    }
    _isTransparent = false;
    spentLook_ = spent;
    markedLook_ = marked_;
  } else if (!canStand && !_isTransparent) {
    SetTransparent();
    _isTransparent = true;
    spentLook_ = false;
    markedLook_ = false;
  }
}

void PoleTransparencyController::SetTransparent() {
  if (_ren) _ren->SetColorProperty(engine::Renderer::kBaseColor, kTransparentWhite);
}

void PoleTransparencyController::SetOpaque() {
  if (_ren) _ren->SetColorProperty(engine::Renderer::kBaseColor, kOpaqueWhite);
}

void PoleTransparencyController::Register(engine::ComponentRegistry& registry) {
  registry.Register<PoleTransparencyController>("PoleTransparencyController")
      .Field("_ren", &PoleTransparencyController::_ren);
}

}  // namespace game
