#pragma once
// What the runner's exit code means; scripts and CI rely on these numbers.
namespace sim {

enum ExitCode : int {
  kExitOk = 0,
  /// An expect check failed, or a step could not be carried out (no such object, no main camera).
  kExitCheckFailed = 1,
  /// A bad command line or script, or an output that cannot be written; nothing ran.
  kExitUsage = 2,
  /// A fault in the scene data (scene list, scene or template file), found while loading or running.
  kExitSceneData = 3,
  /// Anything else that escaped the game: a bug.
  kExitInternal = 4,
};

}  // namespace sim
