/*
 * Moves the screen hand's rectangle onto a button's. The first SetPosition looks up the element's
 * own UIRect and keeps a handle to it, so callers need no set-up call beforehand.
 */
#include "game/tutorial/hand_mount.h"

#include "engine/registry/component_registry.h"
#include "engine/ui/ui_rect.h"

namespace game {

void HandMount::SetPosition(engine::Object* button) {
  Init();
  engine::UIRect* own = _rectTransform.get();
  engine::UIRect* target = button ? button->GetComponent<engine::UIRect>() : nullptr;
  if (!own || !target) return;
  own->SetAnchoredPosition(target->anchoredPosition());
}

void HandMount::Init() {
  if (_isInit) return;
  _rectTransform = engine::Handle<engine::UIRect>(object().GetComponent<engine::UIRect>());
  _isInit = true;
}

void HandMount::Register(engine::ComponentRegistry& registry) { registry.Register<HandMount>("HandMount"); }

}  // namespace game
