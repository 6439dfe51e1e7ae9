#pragma once
// A curve through keyframes, evaluated by cubic Hermite interpolation between neighbouring keys.
#include <vector>

#include "engine/registry/field_codec.h"

namespace engine {

/// One key: its time, its value and the slopes (value per unit of time) on either side of it.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  static void Describe(RecordFields<Keyframe>& fields);
};

/// A value type; its keys are kept in time order.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Sorts the keys by time; keys of equal time keep their order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// Inserts a key after any key of the same time.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }

  /// The value at `t`: the first key's value before it, the last key's after it, 0 with no keys.
  float Evaluate(float t) const;

 private:
  std::vector<Keyframe> keys_;
};

/// Scene data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]}; omitted key
/// fields are 0.
template <>
struct FieldCodec<AnimationCurve> {
  static void Read(const Json& v, AnimationCurve& out, ReadContext& ctx);
  static void Copy(const AnimationCurve& src, AnimationCurve& dst, const RemapTable&) { dst = src; }
};

}  // namespace engine
