/*
 * Carries one number, the map's finished-lesson count, between the save record and the tutorial
 * controller. Events from the controller change only the copy in memory; OrderCompleted is what
 * moves that copy into the record, so until then the record holds the older count.
 */
#include "game/persistence/tutorial_save_data_handler.h"

#include "engine/registry/component_registry.h"
#include "game/economy/order_controller.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {

void TutorialSaveDataHandler::Register(engine::ComponentRegistry& registry) {
  registry.Register<TutorialSaveDataHandler>("TutorialSaveDataHandler")
      .Field("_orderController", &TutorialSaveDataHandler::_orderController)
      .Required();
}

void TutorialSaveDataHandler::Init(int mapIndex) {
  // The base runs first because SetState, the last step, reads the record by map index and needs
  // the handle fetched in between.
  AbstractSaveDataHandler::Init(mapIndex);
  _tutorialController = engine::Handle<TutorialController>(object().GetComponent<TutorialController>());
  SetState();
}

void TutorialSaveDataHandler::SetState() {
  _finishedCount = HasRecord() ? data().GetTutorialData(_mapIndex) : 0;
  TutorialController* controller = _tutorialController.get();
  if (!controller) return;
  // Init comes before the subscription, so a count announced during Init does not reach
  // UpdateData.
  controller->Init(_finishedCount);
  // Both subscriptions end with the map's objects, not when the handler is disabled.
  controller->FinishedCountChanged.Subscribe(lifetime(), [this](std::int32_t count) { UpdateData(count); });
  if (_orderController) _orderController->OrderCompleted.Subscribe(lifetime(), [this] { OverwriteData(); });
}

void TutorialSaveDataHandler::UpdateData(std::int32_t count) { _finishedCount = count; }

void TutorialSaveDataHandler::OverwriteData() {
  if (HasRecord()) data().SetFinishedTutorials(_mapIndex, _finishedCount);
  AbstractSaveDataHandler::OverwriteData();
}

}  // namespace game
