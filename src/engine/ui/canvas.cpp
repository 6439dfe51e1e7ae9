#include "engine/ui/canvas.h"

namespace engine {

void Canvas::Register(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder_);
}

}  // namespace engine
