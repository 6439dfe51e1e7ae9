/*
 * Shows the text of a refusal notice in a box and keeps that box at a world point. OnNotice stores
 * the text, the point and the way the caption ends; LateUpdate then hides it or places it again.
 * An empty shown_ means hidden. A drag's caption has no time limit and waits for a kNone notice or
 * a newer reason, while the others run out at hideAt_.
 */
#include "game/ui/refusal_caption.h"

#include <algorithm>

#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"

namespace game {

void RefusalCaption::Awake() {
  if (_panel) text_ = engine::Handle<engine::Text>(_panel->GetComponentInChildren<engine::Text>(true));
  Hide();
  MoveRefusal::Explained.Subscribe(lifetime(), [this](RefusalNotice n) { OnNotice(n); });
}

void RefusalCaption::OnNotice(const RefusalNotice& notice) {
  if (notice.reason == RefusalReason::kNone) {
    // A drag whose pole can stand again; a release's or a press's reason stays its time.
    if (fromDrag_) Hide();
    return;
  }
  engine::Text* text = text_.get();
  if (!_panel || !text) return;
  shown_ = MoveRefusal::Text(notice.reason);
  text->SetText(shown_);
  at_ = notice.at;
  fromDrag_ = notice.phase == RefusalPhase::kDrag;
  // Every new reason restarts the wait; for a drag the value is set but LateUpdate does not look
  // at it.
  hideAt_ = world().time().time + kShowSeconds;
  _panel->SetActive(true);
  PlaceOnScreen();
}

void RefusalCaption::Hide() {
  shown_.clear();
  fromDrag_ = false;
  if (_panel) _panel->SetActive(false);
}

void RefusalCaption::LateUpdate() {
  if (shown_.empty()) return;
  if (!fromDrag_ && world().time().time >= hideAt_) {
    Hide();
    return;
  }
  // The camera may glide or follow the pole: the caption keeps to it every frame.
  PlaceOnScreen();
}

void RefusalCaption::PlaceOnScreen() {
  engine::Camera* camera = world().mainCamera();
  auto* rect = _panel ? _panel->GetComponent<engine::UIRect>() : nullptr;
  if (!camera || !rect) return;
  // The floor keeps the divisions below from dividing by zero.
  const float scale = std::max(engine::ScaleFactorOf(*_panel), 1e-3f);
  const engine::Vec3 p = camera->WorldToScreenPoint(at_ + engine::Vec3(0.0f, kHeightAbove, 0.0f));
  // In layout units from the screen's bottom-left corner, kept whole on the screen.
  const engine::Vec2 screen(static_cast<float>(world().screenWidth()) / scale,
                            static_cast<float>(world().screenHeight()) / scale);
  const engine::Vec2 size = rect->sizeDelta();
  engine::Vec2 at(p.x / scale, p.y / scale);
  // A point behind the camera has no useful screen position, so the middle is taken.
  if (p.z < 0.0f) at = {screen.x * 0.5f, screen.y * 0.5f};
  // The pivot is the middle of the lower edge, so x needs half the width free on both sides: a box
  // 100 wide on a screen 400 wide stays within 50 to 350. The inner max matters when the box is
  // wider than the screen, since std::clamp needs its upper bound not below its lower one.
  at.x = std::clamp(at.x, size.x * 0.5f, std::max(size.x * 0.5f, screen.x - size.x * 0.5f));
  at.y = std::clamp(at.y, 0.0f, std::max(0.0f, screen.y - size.y));
  // Both anchors sit in the bottom-left corner, so the anchored position is measured from there,
  // as `at` is.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({0.0f, 0.0f});
  rect->SetPivot({0.5f, 0.0f});
  rect->SetAnchoredPosition(at);
}

void RefusalCaption::Register(engine::ComponentRegistry& registry) {
  registry.Register<RefusalCaption>("RefusalCaption").Field("_panel", &RefusalCaption::_panel);
}

}  // namespace game
