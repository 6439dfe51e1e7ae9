#pragma once
#include "engine/scene/component.h"
namespace engine {
class Camera : public Component {
 public:
  bool isMain() const { return isMain_; }
  bool isMain_ = true;
};
}  // namespace engine
