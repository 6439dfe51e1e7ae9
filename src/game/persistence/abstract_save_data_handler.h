#pragma once
// The base of the save handlers: one per aspect of a map's state. Each restores its aspect from the
// save record when the map is set up, and copies it into the record whenever an order of the map is
// completed; the save manager then writes the whole record once (one checkpoint, one write).
//
// The run: every handler of every map shares one save record, read from the save file (or made fresh
// with kStartingMoney) by the first handler initialised, and from then on only written. The record
// lives in the run state of the World it was started in, so worlds made one after another in one process
// (the tests), or side by side, never see each other's progress, and a new World starts a new run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "game/persistence/save_data.h"

namespace game {

class OrderController;

/// The save record of one run, kept in its World's run state (engine::RunState).
struct SaveRun {
  /// Null until the run has started.
  std::unique_ptr<SaveData> record;
  /// The save file was there but could not be read when the run started: the run plays on a fresh
  /// record, writes nothing over the file, and reads it again at the next map set-up.
  bool fileUnread = false;
};

class AbstractSaveDataHandler : public engine::Component {
 public:
  /// Money of a fresh record, when there is no save file.
  static constexpr std::int32_t kStartingMoney = 5000;

  /// The record of `world`'s run; null while `world` has started none. Owned by the world.
  static SaveData* Data(engine::World& world);
  /// The record of `world`'s run, started now if it has none: read from the save file, else fresh.
  static SaveData& RunData(engine::World& world);
  /// True while `world`'s run waits for a save file it could not read: checkpoints are not written.
  static bool WaitsForUnreadFile(engine::World& world);
  /// For a run waiting so, at a map's set-up: reads the file again; a record read now replaces the
  /// fresh one in place (every handler shares it).
  static void ReadUnreadFileAgain(engine::World& world);

  /// Restores this handler's aspect of the map numbered `mapIndex` (1 to 5). The base, which every
  /// handler runs first, takes the slot (`mapIndex` - 1) and makes sure the run's record exists.
  virtual void Init(int mapIndex);
  /// Copies this handler's aspect into the record; the save manager writes the record once every
  /// handler has done so. The base, run last, does nothing more.
  virtual void OverwriteData() {}
  /// The record of the save file (or of its backup); none when there is no sound one.
  virtual std::optional<SaveData> LoadData();

  /// This map's save slot (map number - 1); -1 before Init.
  int MapSlot() const { return _mapIndex; }
  /// True once Init has given this handler its run's record.
  bool HasRecord() const { return record_ != nullptr; }
  /// The record of this handler's run (its world's); null before Init. Not owned.
  SaveData* Record() const { return record_; }
  /// The order controller whose completions this handler copies its aspect at; null when none.
  virtual OrderController* CheckpointSource() const { return completedSource_.get(); }

 protected:
  /// The record of this handler's run; only once HasRecord().
  SaveData& data() const { return *record_; }
  /// Calls `onCompleted` at each of `controller`'s OrderCompleted (nothing when it is null) until this
  /// handler is disabled. One such subscription per handler.
  void SubscribeToOrderCompleted(OrderController* controller, std::function<void()> onCompleted);
  /// Ends the OrderCompleted subscription, if its order controller still exists.
  void OnDisable() override;

  int _mapIndex = -1;

 private:
  static SaveData& StartRun(engine::World& world);

  // The one record of the run, shared by every handler of it; the world's, which outlives its handlers.
  SaveData* record_ = nullptr;
  engine::Handle<OrderController> completedSource_;
  engine::SubscriptionId completedSubscription_ = 0;
};

}  // namespace game
