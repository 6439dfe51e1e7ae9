/*
 * Scores completed maps and keeps the running cost of one map at a time, writing the whole state
 * back to disk after a change. Callers go through Of, which loads the file once per run; EnterMap
 * then picks the map being counted, AddOrderCost adds to its cost, and CompleteMap scores the
 * total and clears the count. Text and Parse are the two halves of the file format and must change
 * together. Map numbers start at 1, while the array and the file's list start at 0.
 */
#include "game/persistence/player_progress.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/platform/storage.h"
#include "engine/world.h"

namespace game {

namespace {

// Bigger than any progress file the game writes: anything larger is not ours and is not parsed.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxLessons = 64;
// Two amounts at this cap still add up within a 32-bit int (2,000,000,000 against 2,147,483,647).
constexpr int kMaxCount = 1000000000;

// A whole number in [lo, hi] under `key`, else `fallback`.
int IntIn(const nlohmann::json& o, const char* key, int lo, int hi, int fallback) {
  if (!o.is_object() || !o.contains(key) || !o[key].is_number_integer()) return fallback;
  // Read wide and range-checked before narrowing, so 3000000000 gives the fallback instead of a
  // wrapped int.
  const auto v = o[key].get<long long>();
  return v < lo || v > hi ? fallback : static_cast<int>(v);
}

}  // namespace

PlayerProgress& PlayerProgress::Of(engine::World& world) {
  PlayerProgress& p = world.runState().Get<PlayerProgress>();
  if (!p.loaded_) p.Load(world);
  return p;
}

int PlayerProgress::StarsFor(int cost, int par) {
  if (par <= 0) return 1;
  if (cost <= par) return 3;
  // With a par of 100, a cost of 120 still earns two stars and 121 earns one.
  if (static_cast<double>(cost) <= kTwoStarRatio * static_cast<double>(par)) return 2;
  return 1;
}

const MapProgress& PlayerProgress::Map(int map) const {
  // Static because a reference to it is returned and must outlive the call.
  static const MapProgress kNone{};
  return map >= 1 && map <= kMaps ? maps_[static_cast<std::size_t>(map - 1)] : kNone;
}

void PlayerProgress::EnterMap(engine::World& world, int map, bool freshPlay) {
  if (map < 1 || map > kMaps) return;
  MapProgress& m = maps_[static_cast<std::size_t>(map - 1)];
  // Worked out before the fields below change. Resuming the map already being counted, or starting
  // it afresh at cost 0, writes nothing once the map is marked reached.
  const bool changed = !m.reached || (freshPlay && (runningMap_ != map || runningCost_ != 0)) ||
                       (!freshPlay && runningMap_ != map);
  m.reached = true;
  if (freshPlay || runningMap_ != map) {
    // A map resumed with orders done on an earlier run but no running cost kept (a file from before
    // the progress file) starts counting from here.
    runningMap_ = map;
    runningCost_ = 0;
  }
  if (changed) Save(world);
}

void PlayerProgress::AddOrderCost(engine::World& world, int map, int cost) {
  if (map < 1 || map > kMaps) return;
  if (runningMap_ != map) {
    runningMap_ = map;
    runningCost_ = 0;
  }
  // Refunds can make `cost` negative; the total stops at 0.
  runningCost_ = std::clamp(runningCost_ + cost, 0, kMaxCount);
  Save(world);
}

MapResult PlayerProgress::CompleteMap(engine::World& world, int map, int par, int lastOrderCost) {
  MapResult r;
  if (map < 1 || map > kMaps) return r;
  MapProgress& m = maps_[static_cast<std::size_t>(map - 1)];
  // The last order's cost comes in here, so passing it to AddOrderCost as well would count it
  // twice.
  r.cost = std::clamp(RunningCost(map) + lastOrderCost, 0, kMaxCount);
  r.par = par;
  r.stars = StarsFor(r.cost, par);
  // Strictly under par: a cost equal to par earns three stars but does not beat it.
  r.beatPar = par > 0 && r.cost < par;
  // Compared before bestCost is overwritten; a negative best means no completed play yet, so any
  // cost wins.
  r.newBest = m.bestCost < 0 || r.cost < m.bestCost;
  m.reached = true;
  if (r.newBest) m.bestCost = r.cost;
  m.par = par;
  // Stars and beatPar never drop on a worse replay, whereas par follows the latest play.
  m.stars = std::max(m.stars, r.stars);
  m.beatPar = m.beatPar || r.beatPar;
  m.plays = std::min(m.plays + 1, kMaxCount);
  runningMap_ = 0;
  runningCost_ = 0;
  Save(world);
  return r;
}

void PlayerProgress::MarkLessonSeen(engine::World& world, const std::string& lesson) {
  // Once the set is full, a new lesson is not recorded and LessonSeen stays false for it.
  if (lesson.empty() || LessonSeen(lesson) || static_cast<int>(lessons_.size()) >= kMaxLessons) return;
  lessons_.insert(lesson);
  Save(world);
}

void PlayerProgress::StartOver(engine::World& world) {
  maps_ = {};
  runningMap_ = 0;
  runningCost_ = 0;
  lessons_.clear();
  loaded_ = true;
  Save(world);
}

std::string PlayerProgress::Text() const {
  nlohmann::json maps = nlohmann::json::array();
  for (const MapProgress& m : maps_)
    maps.push_back({{"reached", m.reached},
                    {"bestCost", m.bestCost},
                    {"par", m.par},
                    {"stars", m.stars},
                    {"beatPar", m.beatPar},
                    {"plays", m.plays}});
  return nlohmann::json{{"version", 1},
                        {"maps", maps},
                        {"running", {{"map", runningMap_}, {"cost", runningCost_}}},
                        {"lessons", lessons_}}
      .dump();
}

bool PlayerProgress::Parse(const std::string& text) {
  if (text.size() > kMaxFileBytes) return false;
  // With exceptions off, malformed text yields a discarded value, caught on the next line.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || IntIn(j, "version", 1, 1, 0) != 1) return false;
  // Filled in locals and assigned only at the end. Maps missing from a shorter list keep their
  // defaults, and extra entries are ignored.
  std::array<MapProgress, kMaps> maps{};
  if (j.contains("maps") && j["maps"].is_array()) {
    for (std::size_t i = 0; i < maps.size() && i < j["maps"].size(); ++i) {
      const nlohmann::json& o = j["maps"][i];
      MapProgress& m = maps[i];
      m.reached = o.is_object() && o.value("reached", false) == true;
      m.bestCost = IntIn(o, "bestCost", -1, kMaxCount, -1);
      m.par = IntIn(o, "par", 0, kMaxCount, 0);
      m.stars = IntIn(o, "stars", 0, 3, 0);
      m.beatPar = o.is_object() && o.contains("beatPar") && o["beatPar"].is_boolean() && o["beatPar"].get<bool>();
      m.plays = IntIn(o, "plays", 0, kMaxCount, 0);
    }
  }
  std::set<std::string> lessons;
  if (j.contains("lessons") && j["lessons"].is_array())
    for (const nlohmann::json& l : j["lessons"])
      if (l.is_string() && static_cast<int>(lessons.size()) < kMaxLessons && l.get<std::string>().size() < 64)
        lessons.insert(l.get<std::string>());
  const nlohmann::json running = j.contains("running") ? j["running"] : nlohmann::json::object();
  maps_ = maps;
  runningMap_ = IntIn(running, "map", 0, kMaps, 0);
  // A cost without a valid map is dropped: map 9 with cost 500 reads as map 0 with cost 0.
  runningCost_ = runningMap_ == 0 ? 0 : IntIn(running, "cost", 0, kMaxCount, 0);
  lessons_ = std::move(lessons);
  return true;
}

void PlayerProgress::Load(engine::World& world) {
  // Set before reading, so a missing or damaged file is not tried again by every call to Of.
  loaded_ = true;
  engine::Storage& storage = world.storage();
  std::optional<std::string> text = storage.Read(kFileName);
  if (!text || Parse(*text)) return;
  // A file that is not ours any more is kept aside, not written over: the player's records may still be
  // read out of it by hand. The game goes on with fresh progress.
  engine::trace::Record("progress", "damaged", engine::trace::Json::object());
  storage.Rename(kFileName, std::string(kFileName) + ".damaged");
}

void PlayerProgress::Save(engine::World& world) {
  if (!world.storage().Write(kFileName, Text()))
    engine::trace::Record("progress", "write_failed", engine::trace::Json::object());
}

}  // namespace game
