#pragma once
// A coloured UI rectangle that can be shown partly filled (a progress bar).
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  Image() : Graphic(Vec4(1.0f)) {}
  /// Scene field "fillAmount": the filled share, 0..1 (values outside read as the nearest end).
  float fillAmount() const;
  void SetFillAmount(float amount);

  static void Register(ComponentRegistry& registry);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
