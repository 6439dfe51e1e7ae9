#pragma once
// The screen hand's anchor on the user interface: it takes over a button's anchored position, so the
// hand hovers over that button.
#include "engine/core/lifetime.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
class UIRect;
}  // namespace engine

namespace game {

/// Sits on the screen hand's UI element, in a parent rectangle laid out like the buttons' own parents:
/// the anchored position is copied without conversion.
class HandMount : public engine::Component {
 public:
  /// Copies `button`'s anchored position (pixels) into this element's; nothing when either lacks a UIRect.
  void SetPosition(engine::Object* button);
  /// Registers "HandMount".
  static void Register(engine::ComponentRegistry& registry);

 private:
  void Init();

  engine::Handle<engine::UIRect> _rectTransform;
  bool _isInit = false;
};

}  // namespace game
