/*
 * Bounds the filled share and registers the image's fields.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

// Clamped on reading too, since scene data bypasses SetFillAmount: 1.5 reads as 1.
float Image::fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Register(ComponentRegistry& registry) {
  auto type = registry.Register<Image>("Image");
  type.Field("fillAmount", &Image::fillAmount_);
  AddGraphicFields(type);
}

}  // namespace engine
