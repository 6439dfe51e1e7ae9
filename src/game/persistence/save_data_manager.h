#pragma once
// The map's save manager: initialises the map's save handlers in their scene order at set-up, forgets
// the repeating maps' progress when the last map is left, and, when saving is switched off in the
// scene, deletes the save file as the map goes.
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class AbstractSaveDataHandler;

class SaveDataManager : public engine::Component {
 public:
  /// Map slots cleared when the last map is left, in clearing order: maps 5, 4 and 3.
  static constexpr int kLoopSlots[] = {4, 3, 2};

  /// Init(_mapIndex) on each handler, in array order; their OrderCompleted subscriptions follow that
  /// order, so at a completed order they save in it too.
  void Init();
  /// Forgets the poles, station flags, tree flags and completed-order counts of maps 3 to 5 and writes
  /// the save file once. The money and the tutorial progress stay.
  void ClearLoopLevels();

  /// The map's handlers in initialisation order (set in the scene, not owned).
  const std::vector<AbstractSaveDataHandler*>& Handlers() const { return _saveDataHandlers; }
  /// False: the save file is deleted whenever this manager is disabled.
  bool SavesData() const { return _saveData; }
  int MapIndex() const { return _mapIndex; }

  /// Registers "SaveDataManager" and its scene fields "_saveDataHandlers", "_saveData", "_mapIndex".
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void OnDisable() override;

 private:
  std::vector<AbstractSaveDataHandler*> _saveDataHandlers;
  bool _saveData = true;
  // The map's number, the same as the game manager's.
  int _mapIndex = 0;
};

}  // namespace game
