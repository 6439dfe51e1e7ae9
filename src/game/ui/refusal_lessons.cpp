/*
 * Answers a refused release or press with a one-line lesson, unless the player's progress already
 * holds that lesson's key. OnNotice filters the notice, marks the key, shows the text and raises
 * LessonShown, then leaves the hiding to the HideLater routine. hide_ holds the waiting routine,
 * or 0 when none waits.
 */
#include "game/ui/refusal_lessons.h"

#include "engine/registry/component_registry.h"
#include "engine/world.h"
#include "game/persistence/player_progress.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {

const char* RefusalLessons::LessonFor(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::kOutOfReach: return "Yellow reaches 3, blue 6, red 10";
    case RefusalReason::kEnergySpent: return "Each pole passes on less energy";
    case RefusalReason::kWater: return "Lines cross water, poles stay on land";
    case RefusalReason::kTree: return "Cut trees in the way with the saw";
    case RefusalReason::kOtherColour: return "A house takes its own colour only";
    case RefusalReason::kTooClose: return "Poles need room between them";
    case RefusalReason::kRedFeedsRed: return "A red pole feeds one red pole only";
    case RefusalReason::kNoMoney: return "Sell poles back with the saw";
    case RefusalReason::kStationUsed: return "A station starts only one line";
    case RefusalReason::kWrongColour: return "Poles feed their colour or cheaper";
    // OnNotice takes the empty text as nothing to teach and leaves such a reason unmarked.
    default: return "";
  }
}

// The code "water" gives "refusal.water". The key is stored, so changing a reason's code makes its
// lesson count as unseen again.
std::string RefusalLessons::KeyFor(RefusalReason reason) { return std::string("refusal.") + MoveRefusal::Code(reason); }

void RefusalLessons::Awake() {
  // The default index 0 is also below the limit, so without a map number set the component never
  // subscribes.
  if (_mapIndex < kFirstMap) return;
  MoveRefusal::Explained.Subscribe(lifetime(), [this](RefusalNotice n) { OnNotice(n); });
}

void RefusalLessons::OnNotice(const RefusalNotice& notice) {
  // A lesson answers what the player just tried: a refused release or press, not every step of a drag.
  if (notice.phase == RefusalPhase::kDrag || !_caption) return;
  const std::string text = LessonFor(notice.reason);
  if (text.empty()) return;
  PlayerProgress& progress = PlayerProgress::Of(world());
  const std::string key = KeyFor(notice.reason);
  if (progress.LessonSeen(key)) return;
  progress.MarkLessonSeen(world(), key);
  _caption->ShowText(text);
  LessonShown.Raise(MoveRefusal::Code(notice.reason));
  // Without this stop, a lesson shown 3 seconds after another would be hidden by the older routine
  // after 1 second instead of 4.
  if (hide_) StopRoutine(hide_);
  hide_ = StartRoutine(HideLater());
}

engine::Routine RefusalLessons::HideLater() {
  co_yield engine::Wait::Seconds(kShowSeconds);
  // The routine is ending, so the next lesson must not try to stop it.
  hide_ = 0;
  if (_caption) _caption->HideText();
}

void RefusalLessons::Register(engine::ComponentRegistry& registry) {
  registry.Register<RefusalLessons>("RefusalLessons")
      .Field("_mapIndex", &RefusalLessons::_mapIndex)
      .Field("_caption", &RefusalLessons::_caption);
}

}  // namespace game
