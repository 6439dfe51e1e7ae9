/*
 * Builds keyframe curves from code or scene data and evaluates them. Both the constructor and
 * AddKey keep the keys ordered by time, which the binary search in Evaluate depends on. The scene
 * reader goes through the constructor, so keys may be listed there in any order.
 */
#include "engine/render/animation_curve.h"

#include <algorithm>

namespace engine {

void Keyframe::Describe(RecordFields<Keyframe>& fields) {
  fields.Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
}

namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

void AnimationCurve::AddKey(Keyframe key) {
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey), key);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  // Written so that a NaN time reads as before the first key.
  if (!(t > keys_.front().time)) return keys_.front().value;
  if (!(t < keys_.back().time)) return keys_.back().value;
  // The two returns above leave t strictly between the first and last times, so `next` is neither
  // the first key nor the end, and `next - 1` is valid. With keys at 0, 1, 1 and 2, t = 1 starts
  // from the second key at 1, which makes a step.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // k0.time <= t < k1.time, so the span is never empty.
  float span = k1.time - k0.time;
  float s = (t - k0.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Slopes are per unit of time while s runs from 0 to 1, hence the factor `span`. From (0, 0) to
  // (2, 4) with flat tangents, t = 1 gives s = 0.5 and h01 = 0.5, so 2; an outTangent of 2 adds
  // 0.125 * 2 * 2 = 0.5.
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

void FieldCodec<AnimationCurve>::Read(const Json& v, AnimationCurve& out, ReadContext& ctx) {
  detail::ExpectType(v, v.is_object(), "a curve {\"keys\": [...]}", ctx);
  // Read into a local list first, so `out` changes only once the keys have been read; an object
  // without "keys" gives an empty curve.
  std::vector<Keyframe> keys;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() != "keys") ctx.Fail("unknown field '" + it.key() + "'");
    detail::ReadNamedField("keys", ctx,
                           [&] { FieldCodec<std::vector<Keyframe>>::Read(it.value(), keys, ctx); });
  }
  out = AnimationCurve(std::move(keys));
}

}  // namespace engine
