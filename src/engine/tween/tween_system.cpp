#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/scene/object.h"

namespace engine {

namespace {

enum class TweenKind { Scale, Punch };

constexpr double kEndSlack = 1e-6;  // seconds

struct Tween {
  TweenId id = 0;
  TweenKind kind = TweenKind::Scale;
  Handle<Object> object;
  Vec3 start{1.0f};
  Vec3 change{0.0f};  // the target of a scale, the punch of a punch
  float duration = 0.0f;
  double elapsed = 0.0;  // seconds
  float cycles = 0.0f;
  float elasticity = 1.0f;
  bool done = false;
};

Vec3 EndValue(const Tween& t) { return t.kind == TweenKind::Scale ? t.change : t.start; }

// The scale at `progress` (0 to 1) of the tween's duration, before its end.
Vec3 ValueAt(const Tween& t, float progress) {
  if (t.kind == TweenKind::Scale) {
    float remaining = 1.0f - progress;
    return t.start + (t.change - t.start) * (1.0f - remaining * remaining);
  }
  constexpr float kTwoPi = 6.28318530717958647692f;
  float wave = Sin(kTwoPi * t.cycles * progress);
  if (wave < 0.0f) wave *= t.elasticity;
  return t.start + t.change * (wave * (1.0f - progress));
}

}  // namespace

struct TweenSystem::Impl {
  std::vector<Tween> tweens;
  // Tweens made while the list is being advanced: kept apart so the list never moves under the loop.
  std::vector<Tween> added;
  TweenId lastId = 0;
  bool updating = false;

  TweenId Add(Tween tween) {
    if (!tween.object) return 0;
    tween.id = ++lastId;
    (updating ? added : tweens).push_back(tween);
    return tween.id;
  }

  Tween* Find(TweenId id) {
    for (auto* list : {&tweens, &added})
      for (auto& t : *list)
        if (t.id == id && !t.done) return &t;
    return nullptr;
  }
};

TweenSystem::TweenSystem(World&) : impl_(std::make_unique<Impl>()) {}
TweenSystem::~TweenSystem() = default;

TweenId TweenSystem::ScaleTo(Transform& transform, Vec3 target, float duration) {
  Tween t;
  t.kind = TweenKind::Scale;
  t.object = Handle<Object>(&transform.object());
  t.start = transform.localScale();
  t.change = target;
  t.duration = duration;
  return impl_->Add(t);
}

TweenId TweenSystem::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato,
                                float elasticity) {
  Tween t;
  t.kind = TweenKind::Punch;
  t.object = Handle<Object>(&transform.object());
  t.start = transform.localScale();
  t.change = punch;
  t.duration = duration;
  t.cycles = std::max(0.5f, static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
  t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return impl_->Add(t);
}

void TweenSystem::Kill(TweenId id, bool complete) {
  Tween* t = impl_->Find(id);
  if (!t) return;
  // Marked first: the scale change below may call back into the tweens, and this one is over.
  t->done = true;
  if (!complete) return;
  Vec3 end = EndValue(*t);
  if (Object* o = t->object.get()) o->transform().SetLocalScale(end);
}

bool TweenSystem::IsPlaying(TweenId id) const {
  Tween* t = impl_->Find(id);
  return t && t->object;
}

std::size_t TweenSystem::Count() const {
  std::size_t n = 0;
  for (auto* list : {&impl_->tweens, &impl_->added})
    for (auto& t : *list) n += !t.done && t.object ? 1 : 0;
  return n;
}

void TweenSystem::Update(double deltaTime) {
  Impl& impl = *impl_;
  if (impl.updating) return;
  impl.updating = true;
  for (std::size_t i = 0; i < impl.tweens.size(); ++i) {
    Tween& t = impl.tweens[i];
    if (t.done) continue;
    Object* o = t.object.get();
    if (!o) {
      t.done = true;
      continue;
    }
    t.elapsed += deltaTime;
    // Summed frame times drift by rounding; a microsecond of slack lets a tween of n frames end on
    // its n-th frame.
    if (t.elapsed + kEndSlack >= t.duration) {
      t.done = true;
      o->transform().SetLocalScale(EndValue(t));
    } else {
      o->transform().SetLocalScale(ValueAt(t, static_cast<float>(t.elapsed / t.duration)));
    }
  }
  std::erase_if(impl.tweens, [](const Tween& t) { return t.done; });
  for (auto& t : impl.added)
    if (!t.done) impl.tweens.push_back(t);
  impl.added.clear();
  impl.updating = false;
}

}  // namespace engine
