#include "game/ui/map_score.h"

#include "engine/registry/component_registry.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/economy/money_stats.h"
#include "game/economy/order.h"
#include "game/economy/order_controller.h"

namespace game {

std::string MapScore::ParLine(int par) { return par > 0 ? "Par " + std::to_string(par) : std::string(); }

std::string MapScore::CostLine(bool wholeMap, int cost, int par) {
  std::string line = std::string(wholeMap ? "Map cost " : "Order cost ") + std::to_string(cost);
  if (par > 0) line += " \u00b7 par " + std::to_string(par);
  return line;
}

std::string MapScore::StarsLine(const MapResult& result) {
  std::string line;
  for (int i = 1; i <= 3; ++i) line += i <= result.stars ? kStar : kNoStar;
  if (result.beatPar) line += "  Better than par!";
  return line;
}

int MapScore::MapPar() const {
  if (!_orderController) return 0;
  int par = 0;
  for (const Order& o : _orderController->Orders()) {
    if (o.Par() <= 0) return 0;
    par += o.Par();
  }
  return par;
}

void MapScore::SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void MapScore::Start() {
  OrderController* oc = _orderController;
  if (!oc) return;
  // A play of the map starts afresh when none of its orders is done; a resumed one goes on counting.
  PlayerProgress::Of(world()).EnterMap(world(), _mapIndex, oc->CompletedOrdersCount() == 0);
  oc->OrderGenerated.Subscribe(lifetime(), [this] { OnOrderGenerated(); });
  oc->OrderBegun.Subscribe(lifetime(), [this] {
    moneyAtBegin_ = MoneyStats::Of(world()).CurrentMoney();
    begun_ = true;
  });
  oc->OrderCompleted.Subscribe(lifetime(), [this] { OnOrderCompleted(); });
  // The first order was generated in the map's set-up, before this component started.
  OnOrderGenerated();
}

void MapScore::OnOrderGenerated() {
  const Order* order = _orderController ? _orderController->CurrentOrder() : nullptr;
  SetText(_parText, order ? ParLine(order->Par()) : std::string());
}

void MapScore::OnOrderCompleted() {
  OrderController* oc = _orderController;
  const Order* order = oc ? oc->CurrentOrder() : nullptr;
  if (!order || !begun_) return;
  begun_ = false;
  // By now the move that completed the order is settled: its last pole is paid and the reward is in.
  const int cost = moneyAtBegin_ + order->WinMoney() - MoneyStats::Of(world()).CurrentMoney();
  PlayerProgress& progress = PlayerProgress::Of(world());
  // Listeners of the completion still see this order as not completed.
  const bool lastOrder = oc->CompletedOrdersCount() + 1 >= oc->OrderCount();
  if (!lastOrder) {
    progress.AddOrderCost(world(), _mapIndex, cost);
    SetText(_costText, CostLine(false, cost, order->Par()));
    SetText(_starsText, "");
    return;
  }
  lastMap_ = progress.CompleteMap(world(), _mapIndex, MapPar(), cost);
  MapScored.Raise(lastMap_.cost, lastMap_.par, lastMap_.stars);
  SetText(_costText, CostLine(true, lastMap_.cost, lastMap_.par));
  SetText(_starsText, StarsLine(lastMap_));
}

void MapScore::Register(engine::ComponentRegistry& registry) {
  registry.Register<MapScore>("MapScore")
      .Field("_orderController", &MapScore::_orderController)
      .Field("_mapIndex", &MapScore::_mapIndex)
      .Field("_parText", &MapScore::_parText)
      .Field("_costText", &MapScore::_costText)
      .Field("_starsText", &MapScore::_starsText);
}

}  // namespace game
