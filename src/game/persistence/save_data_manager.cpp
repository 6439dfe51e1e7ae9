#include "game/persistence/save_data_manager.h"

#include "engine/core/trace.h"
#include "engine/data/content_pack.h"
#include "engine/platform/deferred_writes.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"
#include "game/economy/order_controller.h"
#include "game/flow/analytics.h"
#include "game/flow/scene_loader.h"
#include "game/persistence/abstract_save_data_handler.h"
#include "game/persistence/player_progress.h"
#include "game/persistence/save_load_handler.h"
#include "game/ui/debug_text_displayer.h"

namespace game {

void SaveDataManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<SaveDataManager>("SaveDataManager")
      .Field("_saveDataHandlers", &SaveDataManager::_saveDataHandlers)
      .Required()
      .Field("_saveData", &SaveDataManager::_saveData)
      // A scene index of the list, and never the start scene's: its slot is the index less one.
      .Field("_mapIndex", &SaveDataManager::_mapIndex,
             engine::FieldRange<std::int32_t>{1, engine::kMaxSceneCount - 1});
}

void SaveDataManager::Init() {
  // A save file that could not be read when the run started may read now, before anything is restored.
  AbstractSaveDataHandler::ReadUnreadFileAgain(world());
  for (AbstractSaveDataHandler* handler : _saveDataHandlers)
    if (handler) handler->Init(_mapIndex);
  for (AbstractSaveDataHandler* handler : _saveDataHandlers) {
    OrderController* source = handler ? handler->CheckpointSource() : nullptr;
    if (!source) continue;
    bool known = false;
    for (const auto& [watched, id] : checkpointSources_) known = known || watched.get() == source;
    if (known) continue;
    engine::SubscriptionId id = source->OrderCompleted.Subscribe(lifetime(), [this] { WriteCheckpoint(); });
    checkpointSources_.emplace_back(engine::Handle<OrderController>(source), id);
  }
}

void SaveDataManager::WriteCheckpoint() { RequestWrite(WriteMode::kCheckpoint); }

namespace {
// The record's write waiting for the end of the step, kept with the world's run: one per step.
struct PendingRecordWrite {
  bool overAnything = false;
};
}  // namespace

void SaveDataManager::RequestWrite(WriteMode mode) {
  engine::World& w = world();
  engine::DeferredWrites& writes = w.deferredWrites();
  // One key for every write of the record: a step that completes an order and clears the loop maps, or
  // starts over, writes the file once, as the record stands when the step ends.
  PendingRecordWrite& pending = w.runState().Get<PendingRecordWrite>();
  // Start over writes over a file the run could not read; a checkpoint asked for after it in the same
  // step does not take that back.
  if (!writes.Pending(&pending)) pending.overAnything = false;
  pending.overAnything = pending.overAnything || mode == WriteMode::kOverAnything;
  writes.Request(&pending, [&w, &pending, manager = engine::Handle<SaveDataManager>(this)] {
    const WriteMode chosen = pending.overAnything ? WriteMode::kOverAnything : WriteMode::kCheckpoint;
    pending.overAnything = false;
    WriteRecord(w, chosen, manager);
  });
}

void SaveDataManager::WriteRecord(engine::World& world, WriteMode mode,
                                  engine::Handle<SaveDataManager> manager) {
  // The record of this world's run, which every handler of it shares; it outlives the map.
  SaveData* record = AbstractSaveDataHandler::Data(world);
  if (!record) return;
  // A save file that could not be read is never written over by a run that does not know it, unless the
  // player chose to start over.
  const bool allowed =
      mode == WriteMode::kOverAnything || !AbstractSaveDataHandler::WaitsForUnreadFile(world);
  if (allowed && SaveLoadHandler::Save(world, *record)) return;
  ReportSaveFailed(world, manager.get());
}

void SaveDataManager::ReportSaveFailed(engine::World& world, SaveDataManager* manager) {
  if (engine::trace::Active())
    engine::trace::Record("save", "failed", {{"file", SaveLoadHandler::kFileName}});
  if (Analytics* analytics = Analytics::Instance(world)) analytics->SaveFailed();
  // The notice needs the manager to take it down again; a map already gone shows none.
  if (!manager) return;
  DebugTextDisplayer* notice = world.FindObjectOfType<DebugTextDisplayer>();
  if (!notice) return;
  notice->DisplayDebugLogText(kSaveFailedNotice);
  if (manager->noticeRoutine_ != 0) manager->StopRoutine(manager->noticeRoutine_);
  manager->noticeRoutine_ =
      manager->StartRoutine(manager->HideNoticeLater(engine::Handle<DebugTextDisplayer>(notice)));
}

engine::Routine SaveDataManager::HideNoticeLater(engine::Handle<DebugTextDisplayer> notice) {
  co_yield engine::Wait::Seconds(kSaveFailedNoticeSeconds);
  if (DebugTextDisplayer* shown = notice.get()) shown->DisplayDebugLogText("");
  noticeRoutine_ = 0;
}

void SaveDataManager::ClearLoopLevels() {
  // A map without handlers has not started the run yet; the file's record must still lose these slots.
  SaveData& data = AbstractSaveDataHandler::RunData(world());
  // This is the last map: its slot and those of the maps back to the loop's first, this map's first.
  for (int map = _mapIndex; map >= world().config().loopStart; --map) data.ClearLeveltData(map - 1);
  RequestWrite(WriteMode::kCheckpoint);
}

void SaveDataManager::StartOver() {
  SaveData& data = AbstractSaveDataHandler::RunData(world());
  // In place: every handler of the run shares the record, and the next map restores from it.
  data = SaveData(AbstractSaveDataHandler::kStartingMoney);
  if (engine::trace::Active()) engine::trace::Record("save", "start_over", engine::trace::Json::object());
  RequestWrite(WriteMode::kOverAnything);
  // Stars, best costs and lessons seen go with it: their file is kept beside the save file.
  PlayerProgress::Of(world()).StartOver(world());
  if (SceneLoader* loader = SceneLoader::Instance(world())) loader->LoadScene(1);
}

void SaveDataManager::OnDisable() {
  for (const auto& [source, id] : checkpointSources_)
    if (OrderController* controller = source.get()) controller->OrderCompleted.Unsubscribe(id);
  checkpointSources_.clear();
  // Only the file goes: the record in memory carries the run on, and only the next run starts afresh.
  if (!_saveData) SaveLoadHandler::Clear(world().storage());
}

}  // namespace game
