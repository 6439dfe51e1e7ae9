#include "game/network/visuals/price_panel.h"

#include <string>

#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace game {

void PricePanel::Awake() {
  _text = object().GetComponentInChildren<engine::Text>(true);
  _bg = object().GetComponentInChildren<engine::Image>(true);
  // The camera's place at creation: the tag tilts towards its height and depth and never turns sideways.
  if (engine::Camera* camera = world().mainCamera()) _lookVector = camera->transform().position();
  DisablePriceTag();
}

void PricePanel::EnablePriceTag(std::int32_t cost) {
  if (_text) {
    _text->SetText(std::to_string(cost));
    _text->SetEnabled(true);
  }
  if (_bg) _bg->SetEnabled(true);
  engine::Transform& t = transform();
  _lookVector.x = t.position().x;
  t.LookAt(_lookVector);
  // LookAt points the panel's front at the camera; its text is drawn on the back, so turn it round.
  t.SetRotation(t.rotation() * engine::AngleAxis(glm::pi<float>(), engine::Vec3(0.0f, 1.0f, 0.0f)));
}

void PricePanel::DisablePriceTag() {
  if (_text) _text->SetEnabled(false);
  if (_bg) _bg->SetEnabled(false);
}

bool PricePanel::IsShown() const { return _text && _bg && _text->enabled() && _bg->enabled(); }

void PricePanel::Register(engine::ComponentRegistry& registry) {
  registry.Register<PricePanel>("PricePanel");
}

}  // namespace game
