#pragma once
// Replaying a recorded play on the content at hand, and proving it: a play whose replay ends in the
// state it recorded cost what the replay spent.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/play_file.h"
#include "app/sim/sim_options.h"
#include "app/sim/state_dump.h"

namespace sim {

struct ReplayResult {
  /// Why the replay could not be carried to its end (a script that does not parse, a step that
  /// failed); empty when it was.
  std::string failure;
  std::optional<StateJson> state;  ///< the final state dump, also after a failed step
  std::int64_t charged = 0;        ///< poles and cuts paid for
  std::int64_t refunded = 0;       ///< poles taken back
  std::int64_t rewards = 0;        ///< orders' rewards
  int ordersCompleted = 0;
  std::vector<int> maps;  ///< maps made active during the play, in order, each once
  std::int64_t Cost() const { return charged - refunded; }
};

/// Runs the play's script from its start save in a fresh data folder under `workDir` (created; left for
/// the caller to look at or remove).
ReplayResult ReplayPlay(const PlayFile& play, const std::filesystem::path& contentDir,
                        const std::filesystem::path& workDir);

/// The save file a run would start from in `dataDir`; none when there is none.
std::optional<std::string> ReadStartSave(const std::filesystem::path& dataDir);
/// Writes the runner's run as a play file (--record): its script file's text, seed, screen and frame
/// time, the content's version, `startSave` and the final state. False when it cannot be written.
bool WriteRecordedPlay(const SimOptions& options, const std::optional<std::string>& startSave,
                       const StateJson& finalState);

/// What --verify prints: the map, the cost and the final state when the replay ends where the play
/// said; else why not. The exit code: 0 verified, 1 not verified, 2 the file cannot be read.
int VerifyPlayFile(const std::filesystem::path& file, const std::filesystem::path& contentDir, std::ostream& out,
                   std::ostream& err);

}  // namespace sim
