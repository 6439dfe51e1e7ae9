/*
 * Decides whether one expect step holds and, if not, says why. State checks are looked up in a
 * JSON dump of the world; active and text checks go to the object at the path. An entry, object or
 * Text that is missing counts as a failure, not as an error of the run.
 */
#include "app/sim/expect_check.h"

#include <algorithm>
#include <cmath>

#include "app/sim/object_lookup.h"
#include "app/sim/state_dump.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace sim {
namespace {

std::string Found(const nlohmann::json& expected, const nlohmann::json& actual) {
  return "expected " + expected.dump() + ", found " + actual.dump();
}

std::optional<std::string> CheckState(engine::World& world, const ExpectStep& check) {
  DumpOptions options;
  // Objects are listed only when the check looks at them: the list can be long.
  if (check.pointer.rfind("/objects", 0) == 0) options.objects = "*";
  nlohmann::json state = DumpState(world, options);
  nlohmann::json::json_pointer pointer(check.pointer);
  // This test has to come first, because at() throws for a missing entry.
  if (!state.contains(pointer)) return "the state has no '" + check.pointer + "'";
  const nlohmann::json& actual = state.at(pointer);
  if (JsonMatches(check.expected, actual)) return std::nullopt;
  return Found(check.expected, actual);
}

}  // namespace

bool JsonMatches(const nlohmann::json& expected, const nlohmann::json& actual) {
  if (expected.is_number() && actual.is_number()) {
    double a = expected.get<double>(), b = actual.get<double>();
    // The 1.0 makes the tolerance absolute for small numbers. For 5000 against 5000.4 it is about
    // 0.5, so they match; 0 against 0.001 does not.
    return std::fabs(a - b) <= 1e-4 * std::max({1.0, std::fabs(a), std::fabs(b)});
  }
  if (expected.is_array() && actual.is_array()) {
    if (expected.size() != actual.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!JsonMatches(expected[i], actual[i])) return false;
    return true;
  }
  if (expected.is_object() && actual.is_object()) {
    // With equal sizes, finding every expected key also proves that the actual object has no extra
    // ones.
    if (expected.size() != actual.size()) return false;
    for (auto it = expected.begin(); it != expected.end(); ++it)
      if (!actual.contains(it.key()) || !JsonMatches(it.value(), actual.at(it.key()))) return false;
    return true;
  }
  // Strings, booleans, null and values of different kinds must be exactly equal.
  return expected == actual;
}

std::optional<std::string> CheckExpect(engine::World& world, const ExpectStep& check) {
  if (check.kind == ExpectStep::Kind::State) return CheckState(world, check);
  engine::Object* object = FindObjectByPath(world, check.path);
  if (!object) return "no object '" + check.path + "' in the loaded scenes";
  nlohmann::json actual;
  if (check.kind == ExpectStep::Kind::Active) {
    actual = object->activeInHierarchy();
  } else {
    auto* text = object->GetComponent<engine::Text>();
    if (!text) return "object '" + check.path + "' has no Text";
    actual = text->text();
  }
  if (actual == check.expected) return std::nullopt;
  return Found(check.expected, actual);
}

}  // namespace sim
