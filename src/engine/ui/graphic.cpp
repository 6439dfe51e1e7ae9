/*
 * Finds an element's canvas afresh on each call; nothing is cached.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return object().GetComponentInParent<Canvas>(); }

}  // namespace engine
