#include "game/persistence/money_save_data_handler.h"

#include "engine/registry/component_registry.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"

namespace game {

void MoneySaveDataHandler::Register(engine::ComponentRegistry& registry) {
  registry.Register<MoneySaveDataHandler>("MoneySaveDataHandler")
      .Field("_orderController", &MoneySaveDataHandler::_orderController)
      .Required();
}

void MoneySaveDataHandler::Init(int mapIndex) {
  AbstractSaveDataHandler::Init(mapIndex);
  // Nobody listens to the ledger yet, so running out of money here reaches no panel.
  MoneyStats::Of(world()).SetMoney(data().GetMoney());
  SubscribeToOrderCompleted(_orderController, [this] { OverwriteData(); });
}

void MoneySaveDataHandler::OverwriteData() {
  if (HasRecord()) data().SetMoneyCount(MoneyStats::Of(world()).CurrentMoney());
  AbstractSaveDataHandler::OverwriteData();
}

}  // namespace game
