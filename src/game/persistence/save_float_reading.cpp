/*
 * Wraps the engine's text-to-float conversion, turning its false return into an empty optional.
 */
#include "game/persistence/save_float_reading.h"

#include "engine/data/json_text.h"

namespace game {

std::optional<float> NearestFloat(std::string_view number) {
  float value = 0.0f;
  if (!engine::json_text::ToFloat(number, value)) return std::nullopt;
  return value;
}

}  // namespace game
