#pragma once
// A pole's price tag, shown in chainsaw mode over poles that can be removed.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
class Image;
class Text;
}  // namespace engine

namespace game {

class PricePanel : public engine::Component {
 public:
  /// Shows `cost` (money units) in decimal digits and turns the tag so that its text faces the camera.
  void EnablePriceTag(std::int32_t cost);
  /// Hides the text and the background.
  void DisablePriceTag();
  /// The text and the background are both shown.
  bool IsShown() const;
  /// The price text and background found among the panel's children at creation (not owned).
  engine::Text* PriceText() const { return _text; }
  engine::Image* Background() const { return _bg; }

  /// Registers "PricePanel"; it has no scene fields.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;

 private:
  engine::Text* _text = nullptr;
  engine::Image* _bg = nullptr;
  // World point the tag turns towards: the camera's position at creation, with x taken from the panel.
  engine::Vec3 _lookVector{0.0f};
};

}  // namespace game
