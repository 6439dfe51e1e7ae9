#pragma once
// The money's save handler: the ledger takes the saved money when the map is set up, and the record
// takes the ledger's money at every completed order. The money is one for all maps.
#include "game/persistence/abstract_save_data_handler.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderController;

class MoneySaveDataHandler : public AbstractSaveDataHandler {
 public:
  /// Announces the saved money (MoneyStats::SetMoney) and subscribes to the order controller's
  /// OrderCompleted.
  void Init(int mapIndex) override;
  /// The ledger's current money into the record.
  void OverwriteData() override;

  /// Registers "MoneySaveDataHandler" and its scene field "_orderController".
  static void Register(engine::ComponentRegistry& registry);

 private:
  // Set in the scene; not owned.
  OrderController* _orderController = nullptr;
};

}  // namespace game
