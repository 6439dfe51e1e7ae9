/*
 * Hands out poles from one pool per colour and keeps a registry of them, so that a pole can later
 * be found by ID or type. Init must run first, because GetPole finds its pool through a map that
 * Init fills. GetPole adds each new pole to the registry, and the lookups walk that list in order,
 * skipping inactive poles. IDs come from a counter that GetID advances and SetID can only raise.
 */
#include "game/network/electric_pole_pool.h"

#include <limits>

#include "engine/registry/component_registry.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_station.h"
#include "game/network/electric_stations_manager.h"

namespace game {

// Defaulted here because the header only forward-declares ElectricPole, while the pools' code may
// need the full type.
ElectricPolePool::ElectricPolePool() = default;
ElectricPolePool::~ElectricPolePool() = default;

void ElectricPolePool::Register(engine::ComponentRegistry& registry) {
  registry.Register<ElectricPolePool>("ElectricPolePool")
      .Field("_yellowPole", &ElectricPolePool::_yellowPole)
      .Required()
      .Field("_bluePole", &ElectricPolePool::_bluePole)
      .Required()
      .Field("_redPole", &ElectricPolePool::_redPole)
      .Required()
      .Field("_stationManager", &ElectricPolePool::_stationManager)
      .Required();
}

void ElectricPolePool::Init() {
  // A second run would replace the pools and empty the registry of poles already handed out.
  if (_isInit) return;
  _yellowPolePool = std::make_unique<PolePool>(_yellowPole, &transform(), _defaultPoolSize);
  _bluePolePool = std::make_unique<PolePool>(_bluePole, &transform(), _defaultPoolSize);
  _redPolePool = std::make_unique<PolePool>(_redPole, &transform(), _defaultPoolSize);
  _poolsByInteractionMode = {{InteractionMode::YellowPolePlant, _yellowPolePool.get()},
                             {InteractionMode::BluePolePlant, _bluePolePool.get()},
                             {InteractionMode::RedPolePlant, _redPolePool.get()}};
  _poles.clear();
  _isInit = true;
}

ElectricPole* ElectricPolePool::GetPole(InteractionMode interactionMode) {
  auto it = _poolsByInteractionMode.find(interactionMode);
  if (it == _poolsByInteractionMode.end()) return nullptr;
  ElectricPole* pole = it->second->GetFromPool();
  if (!pole) return nullptr;
  // A pole that comes back from its pool keeps its first place in the registry.
  bool listed = false;
  // The pole is not null here, so a handle whose pole is gone cannot match it.
  for (const auto& h : _poles) listed = listed || h.get() == pole;
  if (!listed) _poles.emplace_back(pole);
  return pole;
}

std::int32_t ElectricPolePool::GetID() {
  if (_currentID < std::numeric_limits<std::int32_t>::max()) return ++_currentID;
  // Only a save file edited by hand gets here: the lowest ID no pole of the network has.
  std::int32_t id = 1;
  while (GetPoleByID(id)) ++id;
  return id;
}

void ElectricPolePool::SetID(std::int32_t value) {
  // With the counter at 3, a value of 7 makes the next ID 8, while a value of 2 changes nothing.
  if (_currentID < value) _currentID = value;
}

IElectricSystem* ElectricPolePool::GetPoleByID(std::int32_t id) const {
  // Negative IDs belong to stations, so the two kinds of node share one ID space without clashing.
  if (id < 0) return _stationManager ? _stationManager->GetStationByID(id) : nullptr;
  for (const auto& h : _poles) {
    ElectricPole* pole = h.get();
    // A pole back in its pool may still carry the ID; it is no longer a node of the network.
    if (pole && pole->object().activeInHierarchy() && pole->ID() == id) return pole;
  }
  return nullptr;
}

ElectricPole* ElectricPolePool::GetPoleByType(PoleType type) const {
  for (const auto& h : _poles) {
    ElectricPole* pole = h.get();
    if (pole && pole->object().activeInHierarchy() && pole->PoleType() == type) return pole;
  }
  return nullptr;
}

std::vector<ElectricPole*> ElectricPolePool::Poles() const {
  std::vector<ElectricPole*> out;
  out.reserve(_poles.size());
  // Unlike the lookups, this keeps inactive poles; only handles whose pole is gone are dropped.
  for (const auto& h : _poles)
    if (ElectricPole* pole = h.get()) out.push_back(pole);
  return out;
}

int ElectricPolePool::PoolSize(InteractionMode interactionMode) const {
  auto it = _poolsByInteractionMode.find(interactionMode);
  return it == _poolsByInteractionMode.end() ? 0 : static_cast<int>(it->second->Copies().size());
}

}  // namespace game
