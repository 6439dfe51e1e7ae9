/*
 * Turns the stored progress into text lines when the view is opened. Open reads the progress once
 * and formats it through the two static line functions, so the text is a snapshot that stands
 * until the next Open. Widgets the scene leaves unset are skipped.
 */
#include "game/ui/progress_view.h"

#include "engine/registry/component_registry.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/ui/map_score.h"

namespace game {

std::string ProgressView::MapLine(int map, const MapProgress& m) {
  if (!m.reached) return "";
  std::string line = "Map " + std::to_string(map) + "  ";
  // A negative best cost marks a map that was reached but never finished; 0 still counts as a
  // result.
  if (m.bestCost < 0) return line + "not finished yet";
  // With 2 stars, steps 1 and 2 add a full star and step 3 an empty one.
  for (int i = 1; i <= 3; ++i) line += i <= m.stars ? MapScore::kStar : MapScore::kNoStar;
  line += "  best " + std::to_string(m.bestCost);
  if (m.par > 0) line += " \u00b7 par " + std::to_string(m.par);
  return line;
}

std::string ProgressView::LapsLine(int laps) {
  return "Laps of maps 3-5: " + std::to_string(laps);
}

void ProgressView::Awake() {
  if (_panel) _panel->SetActive(false);
}

void ProgressView::Open() {
  const PlayerProgress& p = PlayerProgress::Of(world());
  for (std::size_t i = 0; i < _mapLines.size(); ++i) {
    // Maps count from 1, the list from 0: entry 0 shows map 1.
    const int map = static_cast<int>(i) + 1;
    if (_mapLines[i]) _mapLines[i]->SetText(MapLine(map, p.Map(map)));
  }
  if (_lapsLine) _lapsLine->SetText(LapsLine(p.Map(5).plays));
  if (_panel) _panel->SetActive(true);
}

void ProgressView::Close() {
  if (_panel) _panel->SetActive(false);
}

void ProgressView::Register(engine::ComponentRegistry& registry) {
  registry.Register<ProgressView>("ProgressView")
      .Field("_panel", &ProgressView::_panel)
      .Field("_mapLines", &ProgressView::_mapLines)
      .Field("_lapsLine", &ProgressView::_lapsLine)
      .Operation("Open", &ProgressView::Open)
      .Operation("Close", &ProgressView::Close);
}

}  // namespace game
