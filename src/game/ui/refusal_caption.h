#pragma once
// The one-line caption that says why a move was refused, shown on the screen just above the pole or
// station concerned: while a drag's pole cannot stand (or the finger is out of its reach), and for a
// moment after a refused release or a press that started nothing.
#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/network/move_refusal.h"

namespace engine {
class ComponentRegistry;
class Object;
class Text;
class UIRect;
}  // namespace engine

namespace game {

class RefusalCaption : public engine::Component {
 public:
  /// Seconds a release's or a press's reason stays up.
  static constexpr float kShowSeconds = 2.0f;
  /// World units above the pole's foot where the caption's lower edge points: clear of the pole's head,
  /// so the caption never hides the pole it speaks of.
  static constexpr float kHeightAbove = 2.8f;

  /// The reason on show ("" when hidden), for the state dump and tests.
  const std::string& shownText() const { return shown_; }

  /// Registers "RefusalCaption" with its scene field `_panel` (the box moved to the pole; its Text is
  /// the first one below it).
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void OnNotice(const RefusalNotice& notice);
  void Hide();
  void PlaceOnScreen();

  engine::Object* _panel = nullptr;
  engine::Handle<engine::Text> text_;
  std::string shown_;
  engine::Vec3 at_{0.0f};
  bool fromDrag_ = false;
  double hideAt_ = 0.0;
};

}  // namespace game
