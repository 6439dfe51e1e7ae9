/*
 * Converts font sizes to physical pixels and registers the text's fields.
 */
#include "engine/ui/text.h"

#include "engine/ui/canvas.h"

namespace engine {

// Computed on each call, so it follows the screen: 14 at scale 2 gives 28.
float Text::screenFontSize() const { return static_cast<float>(fontSize_) * ScaleFactorOf(object()); }

void Text::Register(ComponentRegistry& registry) {
  auto type = registry.Register<Text>("Text");
  type.Field("text", &Text::text_).Field("fontSize", &Text::fontSize_).Field("alignment", &Text::alignment_);
  AddGraphicFields(type);
}

}  // namespace engine
