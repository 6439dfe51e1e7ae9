#pragma once
// Lessons for what the later maps ask and the first two never show: the first time a player meets a
// reason for a refused move on maps 3 to 5, the caption panel explains it in a line, once; the lessons
// seen are kept in the player's progress file, so a lesson never comes back, not even after a restart.
#include <string>

#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "game/network/move_refusal.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class TutorialTextPanel;

class RefusalLessons : public engine::Component {
 public:
  /// Process-wide: a lesson was shown, with the reason it explains ("water", ...).
  static inline engine::Event<std::string> LessonShown{"RefusalLessons.LessonShown"};
  /// Seconds a lesson stays up.
  static constexpr double kShowSeconds = 4.0;
  /// The first map whose refusals are taught: the first two have lessons of their own.
  static constexpr int kFirstMap = 3;

  /// The lesson for a reason, "" for a reason that needs none.
  static const char* LessonFor(RefusalReason reason);
  /// The key a lesson is kept under in the progress file.
  static std::string KeyFor(RefusalReason reason);

  /// Registers "RefusalLessons" with its scene fields `_mapIndex` and `_caption`.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;

 private:
  void OnNotice(const RefusalNotice& notice);
  engine::Routine HideLater();

  int _mapIndex = 0;
  TutorialTextPanel* _caption = nullptr;
  engine::RoutineId hide_ = 0;
};

}  // namespace game
