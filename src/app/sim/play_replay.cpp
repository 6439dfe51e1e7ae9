/*
 * Replays recorded plays, checks them against their recorded end and writes new ones.
 * VerifyPlayFile reads the play, refuses it if it is unfinished or belongs to other content, has
 * ReplayPlay run it in a temporary folder, then compares frame count and state hash. During the
 * run MoneyWatch listens to the trace events and fills the result's totals, which serve the
 * closing report and do not decide the verdict. WriteRecordedPlay goes the other way, from a
 * finished run's options and state to a file; the start save is handed to it, because it has to be
 * read before the run.
 */
#include "app/sim/play_replay.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <memory>
#include <streambuf>

#include "app/host/game_host.h"
#include "app/sim/exit_codes.h"
#include "app/sim/script_parser.h"
#include "app/sim/script_runner.h"
#include "app/sim/trace_writer.h"
#include "engine/core/trace.h"

namespace sim {
namespace {

// The replay writes no trace: the figures it needs are read from its records as they are made.
class NullBuffer : public std::streambuf {
 protected:
  // Returning the character, and the full count below, reports success; an end-of-file value would
  // put the stream into a failed state.
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Gives 0 when the arguments are missing, empty or do not start with an integer, so such an event
// leaves the totals unchanged.
std::int64_t FirstArg(const engine::trace::Json& data) {
  const auto it = data.find("args");
  if (it == data.end() || !it->is_array() || it->empty() || !(*it)[0].is_number_integer()) return 0;
  return (*it)[0].get<std::int64_t>();
}

// Adds up the money as it moves. A reward is paid inside the order's completion, just before the
// controller announces it; every other payment is a pole taken back.
// It is the replay's recorder: the trace's one sink while the replay runs.
class MoneyWatch final : public host::RunRecorder {
 public:
  explicit MoneyWatch(ReplayResult& r) : r_(r) {}
  // The sink captures this object's address, so it must be removed before the object goes; copying
  // is disabled for the same reason.
  ~MoneyWatch() override { Stop(); }
  MoneyWatch(const MoneyWatch&) = delete;
  MoneyWatch& operator=(const MoneyWatch&) = delete;

  void Start() override {
    engine::trace::SetSink([this](std::string_view kind, std::string_view name,
                                  const engine::trace::Json& data) { On(kind, name, data); });
  }
  void WorldReady(const engine::World&) override {}
  void Stop() override { engine::trace::SetSink(nullptr); }

 private:
  void On(std::string_view kind, std::string_view name, const engine::trace::Json& data) {
    if (kind == "scene" && name == "active") {
      const int index = data.value("index", -1);
      // Repeats in a row count once, but a return to an earlier map is kept: 1, 1, 2, 1 is stored
      // as 1, 2, 1. Index 0 and a missing index, read as -1, are left out.
      if (index > 0 && (r_.maps.empty() || r_.maps.back() != index)) r_.maps.push_back(index);
      return;
    }
    if (kind != "event") return;
    if (name == "MoneyStats.PlayerCharged") {
      r_.charged += FirstArg(data);
    } else if (name == "MoneyStats.PlayerPayed") {
      lastPaid_ = FirstArg(data);
      // Each payment is booked as a refund first, since its cause is not known yet. If an order's
      // completion follows, the amount moves over: a payment of 300 raises refunded by 300, then
      // completion takes that 300 off again and adds it to rewards.
      r_.refunded += lastPaid_;
    } else if (name == "OrderController.OrderCompleted") {
      r_.refunded -= lastPaid_;
      r_.rewards += lastPaid_;
      // Cleared so that a completion without a payment of its own does not move the same amount
      // twice.
      lastPaid_ = 0;
      ++r_.ordersCompleted;
    }
  }

  ReplayResult& r_;
  std::int64_t lastPaid_ = 0;
};

}  // namespace

// An empty failure in the result means the script ran through. Faults before the game starts
// return without a state, while a failing step still leaves the state it stopped in.
ReplayResult ReplayPlay(const PlayFile& play, const std::filesystem::path& contentDir,
                        const std::filesystem::path& workDir) {
  ReplayResult result;
  Script script;
  try {
    script = ParseScript(play.script);
  } catch (const ScriptError& e) {
    const ScriptIssue& first = e.issues().front();
    result.failure = "its script does not read: line " + std::to_string(first.line) + ": " + first.message;
    return result;
  }
  std::error_code ec;
  const std::filesystem::path dataDir = workDir / "data";
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    result.failure = "no folder to replay it in (" + dataDir.string() + ")";
    return result;
  }
  // Without a start save nothing is written and nothing removed, so workDir must not hold an older
  // save if the play began as a new game.
  if (play.startSave) {
    std::ofstream save(dataDir / "sd.json", std::ios::binary | std::ios::trunc);
    save << *play.startSave;
    // Flushing brings out a failed open or a full disk here, before the game would start from a
    // wrong save.
    if (!save.flush()) {
      result.failure = "its start save cannot be written to " + dataDir.string();
      return result;
    }
  }

  NullBuffer nothing;
  std::ostream discard(&nothing);
  TraceWriter trace(discard);
  // Declared before the game, which holds a pointer to it, so it is destroyed after the game and
  // stays valid while the game shuts down.
  MoneyWatch watch(result);
  host::HostConfig config;
  config.contentDir = contentDir;
  config.dataDir = dataDir;
  config.seed = play.seed;
  config.frameTime = play.frameTime;
  config.screen = {play.screenWidth, play.screenHeight, play.pixelRatio};
  config.recorder = &watch;
  host::GameHost game(std::move(config));
  ScriptRunner runner(game, trace);
  if (auto failure = runner.Run(script))
    result.failure = "its step at line " + std::to_string(failure->line) + " fails: " + failure->message;
  result.state = DumpState(game.world());
  return result;
}

// No file gives none, which a play file records as a new game; an empty file gives an empty text
// instead.
std::optional<std::string> ReadStartSave(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "sd.json", std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The caller must have set recordFile, which is used without a test. The result is false when the
// file could not be opened or fully written.
bool WriteRecordedPlay(const SimOptions& o, const std::optional<std::string>& startSave,
                       const StateJson& finalState) {
  PlayFile play;
  play.contentVersion = ContentVersion(o.contentDir);
  play.seed = o.seed;
  play.frameTime = o.frameTime;
  play.screenWidth = o.screenWidth;
  play.screenHeight = o.screenHeight;
  play.pixelRatio = o.pixelRatio;
  play.startSave = startSave;
  if (o.scriptFile) {
    std::ifstream in(*o.scriptFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    play.script = text.str();
  }
  // Frames run after the script are part of the play.
  if (o.frames > 0) play.script += "\nframes " + std::to_string(o.frames) + "\n";
  PlayEnd end;
  // VerifyPlayFile reads "hash" and "frame" from the replayed state under these same keys, so a
  // renamed key has to change in both places.
  end.hash = finalState.value("hash", "");
  end.scene = finalState.value("scene", -1);
  end.money = finalState.value("money", std::int64_t{0});
  end.frames = finalState.value("frame", std::int64_t{0});
  play.end = end;
  std::ofstream out(*o.recordFile, std::ios::binary | std::ios::trunc);
  out << WritePlayFile(play);
  return static_cast<bool>(out.flush());
}

// Returns kExitUsage when the file cannot be read or no temporary folder can be made,
// kExitCheckFailed with the reason on out when the play does not hold, and kExitOk when it does.
int VerifyPlayFile(const std::filesystem::path& file, const std::filesystem::path& contentDir, std::ostream& out,
                   std::ostream& err) {
  PlayFile play;
  try {
    play = ReadPlayFile(file);
  } catch (const PlayFileError& e) {
    err << "wirefield-sim: " << file.string() << ": " << e.what() << "\n";
    return kExitUsage;
  }
  auto refuse = [&](const std::string& why) {
    out << "not verified: " << why << "\n";
    return kExitCheckFailed;
  };
  if (!play.end) return refuse("the play was written before it ended (no final state)");
  const std::string here = ContentVersion(contentDir);
  if (play.contentVersion != here)
    return refuse("it was played on other content (version " + play.contentVersion + ", this content " + here + ")");

  // A writable array, because mkdtemp replaces the X characters in place with the name of the
  // folder it creates.
  char dir[] = "/tmp/wirefield-verify.XXXXXX";
  if (!mkdtemp(dir)) {
    err << "wirefield-sim: cannot create a temporary folder\n";
    return kExitUsage;
  }
  ReplayResult r;
  // An exception becomes an ordinary refusal, so the temporary folder is still removed below.
  try {
    r = ReplayPlay(play, contentDir, dir);
  } catch (const std::exception& e) {
    r.failure = std::string("the replay stopped: ") + e.what();
  }
  std::filesystem::remove_all(dir);
  if (!r.failure.empty()) return refuse(r.failure);
  // The state is present here: ReplayPlay returns without one only after setting a failure, and
  // failures were refused just above.
  const StateJson& s = *r.state;
  const std::string hash = s.value("hash", "");
  const std::int64_t frames = s.value("frame", std::int64_t{-1});
  // Compared before the hash, since a replay that stops at another frame is better explained by
  // the frame numbers than by two differing hashes.
  if (frames != play.end->frames)
    return refuse("the replay ends at frame " + std::to_string(frames) + ", the play at frame " +
                  std::to_string(play.end->frames));
  if (hash != play.end->hash)
    return refuse("the replay ends in state " + hash + ", the play recorded " + play.end->hash +
                  " (money " + std::to_string(s.value("money", 0)) + " against " + std::to_string(play.end->money) +
                  ")");
  std::string maps;
  for (int m : r.maps) maps += (maps.empty() ? "" : ", ") + std::to_string(m);
  out << "verified: " << (r.maps.size() == 1 ? "map " : "maps ") << (maps.empty() ? "none" : maps) << "; "
      << r.ordersCompleted << (r.ordersCompleted == 1 ? " order" : " orders") << " completed; cost " << r.Cost()
      << " (poles and cuts " << r.charged << ", taken back " << r.refunded << "); rewards " << r.rewards
      << "; money at the end " << s.value("money", 0) << "; final state " << hash << " at frame " << frames << "\n";
  return kExitOk;
}

}  // namespace sim
