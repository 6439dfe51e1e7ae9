#pragma once
// A recorded play: what the player did as a runner script, the screen, seed and frame time it ran at,
// the content it ran on, the save file it started from and the state it ended in. The game writes one
// when a player reports a problem; the runner replays it (--replay) and proves it (--verify).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace sim {

/// A play file that cannot be read; the message says what is wrong.
class PlayFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The largest play file read (a long play is a few hundred kilobytes).
inline constexpr std::size_t kMaxPlayFileBytes = 16u << 20;

struct PlayEnd {
  std::string hash;  ///< the state dump's "hash"
  int scene = -1;
  std::int64_t money = 0;
  std::int64_t frames = 0;
};

struct PlayFile {
  std::string contentVersion;  ///< ContentVersion() of the content the play ran on
  std::uint64_t seed = 1;
  double frameTime = 1.0 / 60.0;
  int screenWidth = 720, screenHeight = 1280;
  float pixelRatio = 1.0f;
  std::optional<std::string> startSave;  ///< the save file's text the play began from; none: a new game
  std::string script;                    ///< runner script
  std::optional<PlayEnd> end;            ///< none: the play was not finished when written
};

/// The file's text (JSON, one object).
std::string WritePlayFile(const PlayFile& play);
/// Throws PlayFileError naming what is missing or wrong.
PlayFile ParsePlayFile(const std::string& text);
/// Reads and parses; throws PlayFileError (also for a file that cannot be read or is too large).
PlayFile ReadPlayFile(const std::filesystem::path& file);

/// 16 hex digits: a 64-bit FNV-1a over the scene list and every file under scenes/ and templates/ of
/// the content folder, names and bytes, in name order. A play replays only on the content it ran on.
std::string ContentVersion(const std::filesystem::path& contentDir);

}  // namespace sim
