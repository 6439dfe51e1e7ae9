// A placed pole's later life: removal in chainsaw mode, its children's removal, the price tag, going
// back to the pool, and being restored from the save file.
#include "game/economy/money_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/interaction_controller.h"
#include "game/network/visuals/electric_level_display.h"
#include "game/network/visuals/price_panel.h"

namespace game {

void ElectricPole::Remove() {
  MoneyStats::Of(world()).PayMoney(_cost);
  // Deactivation sends the pole back to its pool (OnDisable); the parent is looked up afterwards, so a
  // pole never finds itself.
  object().SetActive(false);
  if (ElectricPolePool* pool = _pool.get())
    if (IElectricSystem* parent = pool->GetPoleByID(_parentID)) parent->DettachPole(_poleType);
  ShowPriceTag(false);
  if (_energyLevel < kLastPoleLevel) LastPoleRemoved.Raise(this);
}

void ElectricPole::DettachPole(::game::PoleType type) {
  --_childCount;
  if (type == _poleType && KindOf(_poleType).feedsOneOfItsKind) _canPlacePoles = true;
  // The record keeps the pole's own flag: a red pole losing a yellow child still feeds its red one.
  if (_placedData) {
    _placedData->UpdateCanPlace(_canPlacePoles);
    _placedData->UpdateChildCount(_childCount);
  }
  if (_childCount <= 0 && _currentMode == InteractionMode::TreeCut) ShowPriceTag(true);
}

void ElectricPole::OnInteractionModeSwitched(InteractionMode mode) {
  _currentMode = mode;
  if (_childCount > 0) return;
  // A pole still being dragged has no record yet: it is not removable, so it wears no tag.
  ShowPriceTag(mode == InteractionMode::TreeCut && _placedData && !_placedData->IsInBuilding());
}

void ElectricPole::ShowPriceTag(bool show) {
  if (!_pricePanel) return;
  if (show)
    _pricePanel->EnablePriceTag(_cost);
  else
    _pricePanel->DisablePriceTag();
}

void ElectricPole::OnDisable() {
  InteractionController::InteractionModeSwitched.Unsubscribe(modeSubscription_);
  modeSubscription_ = 0;
  // The next hand-out sets the pole up afresh: new energy, ID and parent.
  _isInit = false;
}

std::optional<PlacedPoleData> ElectricPole::GetPlacedData() {
  if (_placedData) _placedData->UpdateChildCount(_childCount);
  return _placedData;
}

void ElectricPole::SetState(const PlacedPoleData& data, ElectricPolePool* pool) {
  ForgetFrameAnswer();
  if (!data.IsPlaced()) return;
  object().SetActive(true);
  transform().SetPosition(data.PolePosition());
  Init(pool, data.EnergyLevel(), data.ID(), data.ParentID());
  if (pool) pool->SetID(data.ID());
  // The record holds no wire source: a restored pole is tested on its footprint alone, whatever a
  // copy reused from its pool carried before.
  _lineRenderersTargets.clear();
  _hasWireSource = false;
  EnableLineRenderers(true);
  const auto& from = data.TargetPositions();
  for (std::size_t i = 0; i < kWireCount; ++i) {
    if (data.IsInBuilding()) {
      SetWire(i, from[i], data.BuildingTargetPos());
    } else {
      engine::Vec3 own = i < _targets.size() && _targets[i] ? _targets[i]->position() : engine::Vec3(0.0f);
      SetWire(i, from[i], own);
    }
  }
  if (data.IsInBuilding() && _mesh) _mesh->object().SetActive(false);
  _childCount = data.ChildCount();
  SetGreenCircle(!data.IsInBuilding());
  if (_electricLevelDisplay) _electricLevelDisplay->object().SetActive(!data.IsInBuilding());
  _placedData = data;
  _canPlacePoles = data.CanPlacePoles();
}

}  // namespace game
