// Curves through keyframes: Hermite values between keys, clamping outside them, and scene data.
#include "engine/render/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/scene_reader.h"
#include "engine/register_engine_components.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Checks curve values against hand-computed ones, then degenerate curves, key order and loading
// from JSON. A keyframe lists time, value, in-tangent and out-tangent, and a span is shaped by the
// out-tangent of its left key and the in-tangent of its right key. The loading test registers a
// component with a curve field and reads it through ReadScene, so sorting and error reporting are
// tested on that path too.
TEST(AnimationCurve, EvaluatesHermiteBetweenKeysAndClampsOutside) {
  const AnimationCurve linear({{0, 0, 1, 1}, {1, 1, 1, 1}});
  const AnimationCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // Tangents are slopes per unit of time: over a span of 2 they weigh twice.
  const AnimationCurve hump({{0, 0, 0, 2}, {2, 0, -2, 0}});
  const AnimationCurve steps({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 4, 0, 0}});
  struct Case {
    const char* what;
    const AnimationCurve& curve;
    float t;
    float expected;
  };
  // With flat tangents the curve follows 3s² - 2s³, so s = 0.25 gives 0.1875 - 0.03125 = 0.15625.
  // For hump at time 1, s is 0.5 and the tangent weights are 0.125 and -0.125; times the span of 2
  // that is 2·2·0.125 + (-2)·2·(-0.125) = 1.
  const Case cases[] = {
      {"linear quarter", linear, 0.25f, 0.25f},
      {"linear before the first key", linear, -1.0f, 0.0f},
      {"linear after the last key", linear, 2.0f, 1.0f},
      {"flat tangents ease in", eased, 0.25f, 0.15625f},
      {"flat tangents halfway", eased, 0.5f, 0.5f},
      {"tangents scale with the span", hump, 1.0f, 1.0f},
      {"on a middle key", steps, 1.0f, 10.0f},
      {"second span halfway", steps, 2.0f, 7.0f},
      {"at the last key", steps, 3.0f, 4.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, DegenerateCurvesGiveSafeValues) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(-3.0f), 7.0f);
  EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(9.0f), 7.0f);
  const AnimationCurve twin({{0, 0, 0, 0}, {1, 3, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_EQ(twin.Evaluate(1.0f), 5.0f) << "a jump: the later of two keys at one time";
  // NaN compares false with every key time, so no comparison can place it in a span; the result
  // must still be 0 and not NaN.
  EXPECT_EQ(twin.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
  AnimationCurve curve({{1, 1, 0, 0}, {0, 0, 0, 0}});
  curve.AddKey({0.5f, 2, 0, 0});
  curve.AddKey({0.5f, 3, 0, 0});
  std::vector<float> values;
  for (const Keyframe& k : curve.keys()) values.push_back(k.value);
  // The two keys at 0.5 stay in the order they were added, 2 before 3, which decides which of them
  // counts as the later one at a jump.
  EXPECT_EQ(values, (std::vector<float>{0, 2, 3, 1}));
}

// A component that carries a curve, as a hovering sign does.
class Hover : public Component {
 public:
  AnimationCurve curve;
};

TEST(AnimationCurve, IsReadFromSceneDataAsARecordOfKeys) {
  ComponentRegistry registry;
  RegisterEngineComponents(registry);
  registry.Register<Hover>("Hover").Field("curve", &Hover::curve);
  const std::string prefix = R"({"objects": [{"name": "sign", "components": [{"type": "Hover", "curve": )";
  Json doc;
  TestWorld* tw = nullptr;
  // Both tw and doc are captured by reference and read when a scene loads. tw must therefore be
  // set before the first load, and replacing doc changes what the next load reads.
  auto build = [&](Scene& s) { ReadScene(tw->world(), doc, "sign.json", s); };
  TestWorld w({build, build}, &registry);
  tw = &w;

  // The later key comes first and several fields are left out, so the reader has to sort the keys
  // and leave missing tangents and values at zero.
  doc = Json::parse(prefix + R"({"keys": [{"time": 1, "value": 1, "inTangent": 0.5}, {"time": 0}]}}]}]})");
  Scene* scene = w->scenes().LoadSceneNow(0);
  const auto& keys = scene->Find("sign")->GetComponent<Hover>()->curve.keys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].time, 0.0f);
  EXPECT_EQ(keys[1].time, 1.0f);
  EXPECT_EQ(keys[1].value, 1.0f);
  EXPECT_EQ(keys[1].inTangent, 0.5f);
  EXPECT_EQ(keys[1].outTangent, 0.0f);

  doc = Json::parse(prefix + R"({"keys": [{"time": 0, "slope": 1}]}}]}]})");
  try {
    w->scenes().LoadSceneNow(1);
    FAIL() << "an unknown key field was accepted";
  } catch (const SceneDataError& e) {
    // The message has to name both the component's field and the unknown key inside it, so that an
    // author can find the mistake in the data.
    EXPECT_NE(std::string(e.what()).find("curve"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("'slope'"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine
