#pragma once
// What the player has achieved beyond the save file: each map's best cost and stars against its par,
// how often it was played, the cost of the map under way, and the lessons seen once. Kept in a file of
// its own beside the save file (progress.json), written whole with the storage's atomic writes at the
// moments that change it; the save file's format is untouched. One per run (World::runState), read from
// the data folder on first use.
#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace engine {
class World;
}

namespace game {

struct MapProgress {
  bool reached = false;
  int bestCost = -1;  ///< the cheapest completed play of the map; -1 before the first
  int par = 0;        ///< the map's par when it was last completed
  int stars = 0;      ///< the most stars earned on it (0 to 3)
  bool beatPar = false;
  int plays = 0;  ///< times completed
};

/// One completed map: its cost, its par and what it earned.
struct MapResult {
  int cost = 0;
  int par = 0;
  int stars = 0;
  bool beatPar = false;
  bool newBest = false;
};

class PlayerProgress {
 public:
  static constexpr const char* kFileName = "progress.json";
  static constexpr int kMaps = 5;
  /// Above this multiple of the par a completed map earns one star; within it two; at or under par three.
  static constexpr double kTwoStarRatio = 1.2;

  /// The run's progress, read from the data folder the first time it is asked for.
  static PlayerProgress& Of(engine::World& world);

  /// Stars for a completed map: 1 done, 2 within 1.2 x par, 3 at or under par; 1 when the par is unknown.
  static int StarsFor(int cost, int par);

  /// Map `map` (1 to 5); a default record for any other.
  const MapProgress& Map(int map) const;
  /// What the orders of `map` completed on this play of it have cost so far.
  int RunningCost(int map) const { return runningMap_ == map ? runningCost_ : 0; }

  /// The map has been reached; a new play of it starts when none of its orders is done yet.
  void EnterMap(engine::World& world, int map, bool freshPlay);
  /// An order of `map` was completed for `cost` (poles and cuts, refunds taken off).
  void AddOrderCost(engine::World& world, int map, int cost);
  /// The last order of `map` was completed for `lastOrderCost`: the map's cost is scored against `par`
  /// and kept if best (one write).
  MapResult CompleteMap(engine::World& world, int map, int par, int lastOrderCost = 0);

  bool LessonSeen(const std::string& lesson) const { return lessons_.count(lesson) > 0; }
  void MarkLessonSeen(engine::World& world, const std::string& lesson);

  /// Everything forgotten and the file written so ("start over").
  void StartOver(engine::World& world);

  /// The file's text for what is held now.
  std::string Text() const;
  /// Takes what a file's text holds; false (nothing taken) when it is not a progress file.
  bool Parse(const std::string& text);

 private:
  void Load(engine::World& world);
  void Save(engine::World& world);

  bool loaded_ = false;
  std::array<MapProgress, kMaps> maps_{};
  int runningMap_ = 0;
  int runningCost_ = 0;
  std::set<std::string> lessons_;
};

}  // namespace game
