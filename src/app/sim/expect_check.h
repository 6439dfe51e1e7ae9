#pragma once
// The script's expect checks against a running world.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/sim/script.h"

namespace engine {
class World;
}

namespace sim {

/// Equal JSON values, numbers within a relative 1e-4 (positions and times are floats).
bool JsonMatches(const nlohmann::json& expected, const nlohmann::json& actual);

/// Why the check does not hold ("expected 5000, found 4900"); none when it holds.
std::optional<std::string> CheckExpect(engine::World& world, const ExpectStep& check);

}  // namespace sim
