#include "engine/tween/tween_system.h"

namespace engine {
struct TweenSystem::Impl {};
TweenSystem::TweenSystem(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
TweenSystem::~TweenSystem() = default;
TweenId TweenSystem::ScaleTo(Transform&, Vec3, float) { return 0; }
TweenId TweenSystem::PunchScale(Transform&, Vec3, float, int, float) { return 0; }
void TweenSystem::Kill(TweenId, bool) {}
bool TweenSystem::IsPlaying(TweenId) const { return false; }
std::size_t TweenSystem::Count() const { return 0; }
void TweenSystem::Update(double) {}
}  // namespace engine
