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
  return *StartRun(world);
}

bool AbstractSaveDataHandler::WaitsForUnreadFile(const engine::World& world) {
  return Data(world) && _data.fileUnread;
}

std::shared_ptr<SaveData> AbstractSaveDataHandler::StartRun(engine::World& world) {
  SaveLoadHandler::LoadResult loaded = SaveLoadHandler::LoadWithStatus(world.storage());
  _data.worldRunId = world.runId();
  _data.record = std::make_shared<SaveData>(loaded.data ? std::move(*loaded.data) : SaveData(kStartingMoney));
  _data.fileUnread = loaded.status == SaveLoadHandler::LoadStatus::kUnreadable;
  return _data.record;
}

void AbstractSaveDataHandler::ReadUnreadFileAgain(engine::World& world) {
  if (!WaitsForUnreadFile(world)) return;
  SaveLoadHandler::LoadResult loaded = SaveLoadHandler::LoadWithStatus(world.storage());
  if (loaded.status == SaveLoadHandler::LoadStatus::kUnreadable) return;
  // Replaced in place: every handler of the run shares this record.
  if (loaded.data) *_data.record = std::move(*loaded.data);
  _data.fileUnread = false;
}

void AbstractSaveDataHandler::Init(int mapIndex) {
  _mapIndex = mapIndex - 1;
  if (!Data(world())) StartRun(world());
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
