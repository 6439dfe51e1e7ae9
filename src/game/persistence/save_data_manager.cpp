#include "game/persistence/save_data_manager.h"

#include "engine/registry/component_registry.h"
#include "engine/world.h"
#include "game/persistence/abstract_save_data_handler.h"
#include "game/persistence/save_load_handler.h"

namespace game {

void SaveDataManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<SaveDataManager>("SaveDataManager")
      .Field("_saveDataHandlers", &SaveDataManager::_saveDataHandlers)
      .Field("_saveData", &SaveDataManager::_saveData)
      .Field("_mapIndex", &SaveDataManager::_mapIndex);
}

void SaveDataManager::Init() {
  for (AbstractSaveDataHandler* handler : _saveDataHandlers)
    if (handler) handler->Init(_mapIndex);
}

void SaveDataManager::ClearLoopLevels() {
  // A map without handlers has not started the run yet; the file's record must still lose these slots.
  SaveData& data = AbstractSaveDataHandler::RunData(world());
  for (int slot : kLoopSlots) data.ClearLeveltData(slot);
  SaveLoadHandler::Save(world().storage(), data);
}

void SaveDataManager::OnDisable() {
  // Only the file goes: the record in memory carries the run on, and only the next run starts afresh.
  if (!_saveData) SaveLoadHandler::Clear(world().storage());
}

}  // namespace game
