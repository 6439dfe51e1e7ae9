#include "app/audio/cue_table.h"

#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/network/electric_pole.h"
#include "game/network/interaction_controller.h"
#include "game/network/move_refusal.h"
#include "game/trees/interactive_tree.h"
#include "game/trees/tree_branches.h"

namespace audio {
namespace {

constexpr float kDeadPressGain = 0.3f;

// An event that outlives the maps (a static member). Its arguments play no part in the cue.
template <class E>
CueBinding Everywhere(E& event, Cue cue) {
  CueBinding row{event.traceName(), std::move(cue), false, {}, {}};
  row.listen = [&event](const engine::Lifetime& owner, std::function<void()> heard) {
    event.Subscribe(owner, [heard = std::move(heard)](const auto&...) { heard(); });
  };
  return row;
}

// The same, heard only at the raises whose arguments `when` accepts.
template <class E, class When>
CueBinding EverywhereWhen(E& event, When when, Cue cue) {
  CueBinding row{event.traceName(), std::move(cue), true, {}, {}};
  row.listen = [&event, when](const engine::Lifetime& owner, std::function<void()> heard) {
    event.Subscribe(owner, [heard = std::move(heard), when](const auto&... args) {
      if (when(args...)) heard();
    });
  };
  return row;
}

// An event of each object of type T in a map (an instance member); `name` is the trace name the class
// gives every such event.
template <class T, class E>
CueBinding OnEach(E T::*member, const char* name, Cue cue) {
  CueBinding row{name, std::move(cue), false, {}, {}};
  row.listenInScene = [member](engine::Scene& scene, const engine::Lifetime& owner,
                               const std::function<void()>& heard) {
    std::vector<T*> found;
    for (const auto& root : scene.roots()) root->GetComponentsInChildren<T>(found, /*includeInactive=*/true);
    for (T* object : found) (object->*member).Subscribe(owner, [heard](const auto&...) { heard(); });
  };
  return row;
}

std::vector<CueBinding> MakeTable() {
  std::vector<CueBinding> rows;
  // A house coming on: the wire snaps onto it, then it hums.
  rows.push_back(OnEach(&game::Building::BuildingPowered, game::Building::kBuildingPoweredName,
                        {{{Sound::kWireSnap}, {Sound::kHousePowered, 0.08f}}, Buzz::kShort}));
  rows.push_back(Everywhere(game::ElectricPole::PolePickedUp, {{{Sound::kPolePickUp}}, Buzz::kNone}));
  rows.push_back(Everywhere(game::ElectricPole::PolePlaced, {{{Sound::kPolePutDown}}, Buzz::kShort}));
  // No room, or too little money.
  rows.push_back(Everywhere(game::InteractionController::MoveRefused, {{{Sound::kRefused}}, Buzz::kDouble}));
  rows.push_back(Everywhere(game::InteractiveTree::TreeCut, {{{Sound::kChainsaw}}, Buzz::kNone}));
  // The fall's whoosh starts late enough for its thump to land with the crown, a second after the cut.
  rows.push_back(Everywhere(game::TreeBranches::FallStarted, {{{Sound::kTreeFall, 0.3f}}, Buzz::kNone}));
  rows.push_back(Everywhere(engine::Button::Clicked, {{{Sound::kButtonTap}}, Buzz::kNone}));
  // The reward's coins come a little after the hum that earned them.
  rows.push_back(Everywhere(game::MoneyStats::PlayerPayed, {{{Sound::kCoins, 0.25f}}, Buzz::kNone}));
  rows.push_back(OnEach(&game::OrderController::AllOrdersCompleted,
                        game::OrderController::kAllOrdersCompletedName,
                        {{{Sound::kWin, 0.4f}}, Buzz::kNone}));
  rows.push_back(Everywhere(game::MoneyStats::RunOutOfMoney, {{{Sound::kLose}}, Buzz::kDouble}));
  // A press that started nothing is told, not scolded: a soft knock, far quieter than the refused buzz,
  // and no vibration. Too little money already buzzes through MoveRefused; a drag's or a release's
  // reason is only shown.
  rows.push_back(EverywhereWhen(game::MoveRefusal::Explained,
                                [](const game::RefusalNotice& notice) {
                                  return notice.phase == game::RefusalPhase::kPress &&
                                         notice.reason != game::RefusalReason::kNoMoney;
                                },
                                {{{Sound::kDeadPress, 0.0f, kDeadPressGain}}, Buzz::kNone}));
  return rows;
}

}  // namespace

std::span<const CueBinding> CueTable() {
  static const std::vector<CueBinding> table = MakeTable();
  return table;
}

}  // namespace audio
