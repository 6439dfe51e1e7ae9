/*
 * Takes a building from dark to lit once. InitBuilding sets the waiting look and finds the parts;
 * PowerBuilding swaps light and sign and, for fresh power only, pulses and raises the event.
 */
#include "game/economy/building.h"

#include "engine/registry/component_registry.h"
#include "game/common/pole_kinds.h"
#include "game/ui/scale_blob.h"

namespace game {

void Building::Awake() { InitBuilding(); }

void Building::InitBuilding() {
  // A repeat would switch a powered building's light off, and PowerBuilding would then refuse to
  // relight it.
  if (_isInit) return;
  _isInit = true;
  _target = transform().Find("Target");
  if (_homeLight) _homeLight->SetActive(false);
  if (_boltSign) _boltSign->SetActive(true);
  _scaleBlob = engine::Handle<ScaleBlob>(object().GetComponent<ScaleBlob>());
}

void Building::PowerBuilding(bool hasBeenPowered) {
  if (_isBeingPowered) return;
  // Set before the event, so a listener calling back in returns at the guard.
  _isBeingPowered = true;
  if (_homeLight) _homeLight->SetActive(true);
  if (_boltSign) _boltSign->SetActive(false);
  // A building restored from the save file was powered on an earlier visit: no pulse, no order progress.
  if (hasBeenPowered) return;
  if (ScaleBlob* blob = _scaleBlob.get()) blob->Blob();
  BuildingPowered.Raise(this);
}

void Building::Register(engine::ComponentRegistry& registry) {
  registry.Register<Building>("Building")
      .Field("_poleType", &Building::_poleType, kPoleTypeRange)
      .Field("_boltSign", &Building::_boltSign)
      .Field("_homeLight", &Building::_homeLight);
}

nlohmann::json TraceValue(const Building& building) { return building.object().Path(); }

}  // namespace game
