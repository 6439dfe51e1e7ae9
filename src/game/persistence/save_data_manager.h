#pragma once
// The map's save manager: initialises the map's save handlers in their scene order at set-up, writes
// the checkpoint once they have copied their aspects at a completed order, forgets the repeating maps'
// progress when the last map is left, and, when saving is switched off in the scene, deletes the save
// file as the map goes.
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class AbstractSaveDataHandler;
class DebugTextDisplayer;
class OrderController;

class SaveDataManager : public engine::Component {
 public:
  /// How long the notice that progress could not be saved stays up, in seconds of game time.
  static constexpr double kSaveFailedNoticeSeconds = 3.0;
  /// The notice's text.
  static constexpr const char* kSaveFailedNotice = "Progress could not be saved";

  /// Init(_mapIndex) on each handler, in array order; their OrderCompleted subscriptions follow that
  /// order, so at a completed order they copy their aspects in it too. A completed order also asks for
  /// the checkpoint's one write.
  void Init();
  /// Writes the run's record to the save file once the step ends (see engine::DeferredWrites: every
  /// aspect has been copied by then, whatever the order of the subscriptions; at once outside a step).
  /// A failure reaches the trace ("save", "failed"), the analytics and the player (a short notice); the
  /// next checkpoint writes the whole record again.
  void WriteCheckpoint();
  /// Called on the last map as it is left: forgets the poles, station flags, tree flags and
  /// completed-order counts of the maps of the loop (from the content's loop start to this map, this
  /// map first) and writes the save file once (with the checkpoint of the same step, if any). The money
  /// and the tutorial progress stay.
  void ClearLoopLevels();
  /// Starts the game over, as the player asked: the run's record becomes a fresh one (the starting
  /// money, no progress on any map, no tutorial finished), the save file is written once, then map 1 is
  /// loaded. A save file that could not be read is written over too: the player chose to discard it.
  void StartOver();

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
  // How the record is written when the step ends: as a checkpoint (not over a file the run could not
  // read) or over anything (start over).
  enum class WriteMode { kCheckpoint, kOverAnything };
  void RequestWrite(WriteMode mode);
  static void WriteRecord(engine::World& world, WriteMode mode, engine::Handle<SaveDataManager> manager);
  static void ReportSaveFailed(engine::World& world, SaveDataManager* manager);
  engine::Routine HideNoticeLater(engine::Handle<DebugTextDisplayer> notice);

  std::vector<AbstractSaveDataHandler*> _saveDataHandlers;
  bool _saveData = true;
  // The map's number, the same as the game manager's.
  int _mapIndex = 0;

  // The order controllers whose completions are checkpoints, with this manager's subscriptions.
  std::vector<std::pair<engine::Handle<OrderController>, engine::SubscriptionId>> checkpointSources_;
  engine::RoutineId noticeRoutine_ = 0;
};

}  // namespace game
