#pragma once
// The progress view, opened from the settings panel: each map reached so far with its best cost, its
// par and its stars, and how many laps of the last three maps have been played.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/persistence/player_progress.h"

namespace engine {
class ComponentRegistry;
class Object;
class Text;
}  // namespace engine

namespace game {

class ProgressView : public engine::Component {
 public:
  /// One map's line: "Map 3  ★★☆  best 1200 · par 1125", "Map 4  not finished yet", or "" when unreached.
  static std::string MapLine(int map, const MapProgress& progress);
  /// The laps line: laps of maps 3 to 5 are counted by the plays of map 5, which ends each of them.
  static std::string LapsLine(int laps);

  /// Fills the lines from the player's progress and shows the view.
  void Open();
  void Close();

  /// Registers "ProgressView" with its scene fields `_panel`, `_mapLines` (one Text per map) and
  /// `_lapsLine`, and the operations Open and Close.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;

 private:
  engine::Object* _panel = nullptr;
  std::vector<engine::Text*> _mapLines;
  engine::Text* _lapsLine = nullptr;
};

}  // namespace game
