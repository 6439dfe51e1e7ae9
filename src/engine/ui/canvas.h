#pragma once
// The root of a layer of UI: its elements are drawn and hit-tested together.
#include "engine/registry/component_registry.h"
#include "engine/scene/component.h"

namespace engine {

/// UI elements belong to the nearest canvas on their object or an ancestor; an element outside every
/// canvas, or under a disabled one, is neither drawn nor hit.
class Canvas : public Component {
 public:
  /// Scene field "sortingOrder": a higher order is drawn above and takes the pointer first.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  static void Register(ComponentRegistry& registry);

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
