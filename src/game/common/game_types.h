#pragma once
// The value types shared across the game's subsystems.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace game {

/// Written to the save file as its number.
enum class PoleType : std::int32_t { Yellow = 0, Blue = 1, Red = 2 };

/// The three plant modes plant a pole of the matching colour; TreeCut is the chainsaw.
enum class InteractionMode : std::int32_t { YellowPolePlant = 0, BluePolePlant = 1, RedPolePlant = 2, TreeCut = 3, Null = 4 };

/// Sent to analytics by name.
enum class LevelState : std::int32_t { start = 0, complete = 1, fail = 2 };

const char* ToString(PoleType type);
const char* ToString(InteractionMode mode);
const char* ToString(LevelState state);

/// Passed with every routed pointer call: the current mode and a world-space point.
struct InteractionData {
  InteractionMode mode = InteractionMode::Null;
  engine::Vec3 InteractionPosition{0.0f};
};

/// The progress of an order.
struct OrderData {
  std::int32_t BuildingsPowered = 0;
  std::int32_t BuildingsInOrder = 0;
};

// Trace forms of the types above.
nlohmann::json TraceValue(PoleType type);
nlohmann::json TraceValue(InteractionMode mode);
nlohmann::json TraceValue(LevelState state);
nlohmann::json TraceValue(const InteractionData& data);
nlohmann::json TraceValue(const OrderData& data);

}  // namespace game
