#include "engine/input/input_system.h"

namespace engine {
struct InputSystem::Impl {
  Touch none;
};
InputSystem::InputSystem(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
InputSystem::~InputSystem() = default;
void InputSystem::PointerDown(int, Vec2) {}
void InputSystem::PointerMove(int, Vec2) {}
void InputSystem::PointerUp(int, Vec2) {}
void InputSystem::Scroll(float) {}
int InputSystem::touchCount() const { return 0; }
const Touch& InputSystem::GetTouch(int) const { return impl_->none; }
float InputSystem::scrollDelta() const { return 0.0f; }
void InputSystem::Dispatch() {}
void InputSystem::EndFrame() {}
}  // namespace engine
