/*
 * Gives each world one save record, created on first demand and then shared by its handlers. Init
 * goes through RunData, which returns the existing record or has StartRun load one, and keeps a
 * pointer to it. That pointer stays valid because a later successful read assigns into the same
 * object instead of allocating another. The subscription half pairs SubscribeToOrderCompleted with
 * OnDisable through a stored handle and id.
 */
#include "game/persistence/abstract_save_data_handler.h"

#include "engine/world.h"
#include "game/economy/order_controller.h"
#include "game/persistence/save_load_handler.h"

namespace game {

namespace {

SaveRun& RunOf(engine::World& world) { return world.runState().Get<SaveRun>(); }

}  // namespace

SaveData* AbstractSaveDataHandler::Data(engine::World& world) { return RunOf(world).record.get(); }

SaveData& AbstractSaveDataHandler::RunData(engine::World& world) {
  if (SaveData* current = Data(world)) return *current;
  return StartRun(world);
}

bool AbstractSaveDataHandler::WaitsForUnreadFile(engine::World& world) {
  const SaveRun& run = RunOf(world);
  return run.record && run.fileUnread;
}

SaveData& AbstractSaveDataHandler::StartRun(engine::World& world) {
  SaveLoadHandler::LoadResult loaded = SaveLoadHandler::LoadWithStatus(world);
  SaveRun& run = RunOf(world);
  run.record = std::make_unique<SaveData>(loaded.data ? std::move(*loaded.data) : SaveData(kStartingMoney));
  // Set for an unreadable file only; with any other status a run without loaded data simply goes
  // on with its fresh record.
  run.fileUnread = loaded.status == SaveLoadHandler::LoadStatus::kUnreadable;
  return *run.record;
}

void AbstractSaveDataHandler::ReadUnreadFileAgain(engine::World& world) {
  if (!WaitsForUnreadFile(world)) return;
  SaveLoadHandler::LoadResult loaded = SaveLoadHandler::LoadWithStatus(world);
  // Still unreadable: the record and the flag stay as they are, so the next call tries again.
  if (loaded.status == SaveLoadHandler::LoadStatus::kUnreadable) return;
  SaveRun& run = RunOf(world);
  // Replaced in place: every handler of the run shares this record.
  if (loaded.data) *run.record = std::move(*loaded.data);
  run.fileUnread = false;
}

void AbstractSaveDataHandler::Init(int mapIndex) {
  // Map 1 uses slot 0, map 5 slot 4.
  _mapIndex = mapIndex - 1;
  record_ = &RunData(world());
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
  // Cleared so that a second disable finds no controller and unsubscribes nothing.
  completedSource_ = {};
  completedSubscription_ = 0;
}

std::optional<SaveData> AbstractSaveDataHandler::LoadData() { return SaveLoadHandler::Load(world()); }

}  // namespace game
