#include "game/persistence/abstract_save_data_handler.h"

#include "engine/world.h"
#include "game/economy/order_controller.h"
#include "game/persistence/save_load_handler.h"

namespace game {

SaveData* AbstractSaveDataHandler::Data() { return _data.record.get(); }

SaveData* AbstractSaveDataHandler::Data(const engine::World& world) {
  return _data.worldRunId == world.runId() ? _data.record.get() : nullptr;
}

SaveData& AbstractSaveDataHandler::RunData(engine::World& world) {
  if (SaveData* current = Data(world)) return *current;
  std::optional<SaveData> loaded = SaveLoadHandler::Load(world.storage());
  return *StartRun(world, loaded ? std::move(*loaded) : SaveData(kStartingMoney));
}

std::shared_ptr<SaveData> AbstractSaveDataHandler::StartRun(const engine::World& world, SaveData record) {
  _data.worldRunId = world.runId();
  _data.record = std::make_shared<SaveData>(std::move(record));
  return _data.record;
}

void AbstractSaveDataHandler::Init(int mapIndex) {
  _mapIndex = mapIndex - 1;
  if (!Data(world())) {
    std::optional<SaveData> loaded = LoadData();
    StartRun(world(), loaded ? std::move(*loaded) : SaveData(kStartingMoney));
  }
  record_ = _data.record;
}

void AbstractSaveDataHandler::SubscribeToOrderCompleted(OrderController* controller,
                                                        std::function<void()> onCompleted) {
  if (!controller) return;
  completedSource_ = controller;
  completedSubscription_ = controller->OrderCompleted.Subscribe(lifetime(), std::move(onCompleted));
}

void AbstractSaveDataHandler::OnDisable() {
  if (OrderController* controller = completedSource_.get())
    controller->OrderCompleted.Unsubscribe(completedSubscription_);
  completedSource_ = {};
  completedSubscription_ = 0;
}

std::optional<SaveData> AbstractSaveDataHandler::LoadData() {
  return SaveLoadHandler::Load(world().storage());
}

}  // namespace game
