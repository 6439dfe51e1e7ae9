/*
 * Registers the UI component types in one call, each through its own static Register, so that a
 * single registry knows them all by name.
 */
#include "engine/ui/register_ui.h"

#include "engine/registry/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  Canvas::Register(registry);
  UIRect::Register(registry);
  Image::Register(registry);
  Text::Register(registry);
  Button::Register(registry);
}

}  // namespace engine
