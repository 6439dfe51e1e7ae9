#include "engine/ui/text.h"

namespace engine {

void Text::Register(ComponentRegistry& registry) {
  auto type = registry.Register<Text>("Text");
  type.Field("text", &Text::text_).Field("fontSize", &Text::fontSize_).Field("alignment", &Text::alignment_);
  AddGraphicFields(type);
}

}  // namespace engine
