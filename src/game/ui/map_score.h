#pragma once
// The par and the score of a map: the order panel shows each order's par; each completed order adds
// what it cost to the map's running cost, and the win panel shows the order's cost against its par, and
// after the map's last order the map's cost against the map's par with one to three stars (a fourth
// mark for a play cheaper than the solver's). Best costs and stars go to the player's progress file.
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/persistence/player_progress.h"

namespace engine {
class ComponentRegistry;
class Text;
}  // namespace engine

namespace game {

class OrderController;

class MapScore : public engine::Component {
 public:
  /// Process-wide: a map's last order was completed: its cost, its par (0: not known) and its stars.
  static inline engine::Event<int, int, int> MapScored{"MapScore.MapScored"};
  /// The stars' glyphs: earned, not earned.
  static constexpr const char* kStar = "\u2605";
  static constexpr const char* kNoStar = "\u2606";

  /// The order panel's par line for an order's par ("" when it is not known).
  static std::string ParLine(int par);
  /// The win panel's cost line: "Order cost 300 \u00b7 par 300", or "Map cost ..." for the map.
  static std::string CostLine(bool wholeMap, int cost, int par);
  /// The win panel's stars line: three glyphs, and the mark of a play cheaper than the solver's.
  static std::string StarsLine(const MapResult& result);

  /// The map's par: the sum of its orders' (0 when one is not known).
  int MapPar() const;
  /// The last completed map's result, for tests and the state dump.
  const MapResult& lastMapResult() const { return lastMap_; }

  /// Registers "MapScore" with its scene fields.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Start() override;

 private:
  void OnOrderGenerated();
  void OnOrderCompleted();
  static void SetText(engine::Text* text, const std::string& value);

  OrderController* _orderController = nullptr;
  int _mapIndex = 0;
  engine::Text* _parText = nullptr;
  engine::Text* _costText = nullptr;
  engine::Text* _starsText = nullptr;

  std::int32_t moneyAtBegin_ = 0;
  bool begun_ = false;
  MapResult lastMap_;
};

}  // namespace game
