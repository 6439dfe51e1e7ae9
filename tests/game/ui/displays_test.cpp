// The money, order, progress, profit and summary texts: their formats, and how they follow the ledger
// and the order flow.
#include <gtest/gtest.h>

#include <numeric>

#include "game/economy/money_stats.h"
#include "game/ui/order_completion_data_panel.h"
#include "game/ui/ui_text_formats.h"
#include "ui_world.h"

namespace game {
namespace {

using ui_test::UiWorld;

// The spacing differs between the texts and is fixed here as it stands: the progress has a blank
// after the slash but not before it, the running profit joins its sign to the number, and the
// summary sets a blank after a plus but none after a minus. Zero takes the plus form in both
// profits.
TEST(TextFormats, WriteTheExactWording) {
  struct Case {
    std::string written;
    std::string expected;
  };
  const std::vector<Case> cases{
      {FormatMoney(0), "0"},
      {FormatMoney(1250), "1250"},
      {FormatMoney(999999), "999999"},
      {FormatOrderCount(0, 3), "Order 0/3"},
      {FormatOrderCount(1, 3), "Order 1/3"},
      {FormatOrderIncome(500), "YOU WILL GET: 500"},
      {FormatOrderProgress({2, 3}, false), "Connected: 2/ 3"},
      {FormatOrderProgress({2, 3}, true), "2/ 3"},
      {FormatRunningProfit(0), "Profit: +0"},
      {FormatRunningProfit(975), "Profit: +975"},
      {FormatRunningProfit(-50), "Profit: -50"},
      {FormatSummaryIncome(300), "INCOME: 300"},
      {FormatSummaryCosts(250), "COSTS: 250"},
      {FormatSummaryProfit(50), "+ 50"},
      {FormatSummaryProfit(0), "+ 0"},
      {FormatSummaryProfit(-250), "-250"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

// The texts are read straight after the ledger calls, with no frame stepped between, so the
// counter has to follow within the call itself: 1250 less a charge of 1000 reads 250 at once.
TEST(DisplaysTest, MoneyCounterShowsTheMoneyAtSetUpAndAfterEveryChange) {
  UiWorld w({.money = 0});
  w.LoadAndSetUp();
  EXPECT_EQ(w.Text("UI/InGamePanel/Money"), "0");
  MoneyStats::Of(w.world()).SetMoney(1250);
  EXPECT_EQ(w.Text("UI/InGamePanel/Money"), "1250");
  MoneyStats::Of(w.world()).Charge(1000);
  EXPECT_EQ(w.Text("UI/InGamePanel/Money"), "250");
}

TEST(DisplaysTest, OrderPanelCountsTheMapsOrdersAndShowsTheOfferedReward) {
  UiWorld w({.houses = 3, .orders = {{{0}, 500}, {{1}, 800}, {{2}, 1200}}});
  w.LoadAndSetUp();
  struct Offer {
    const char* count;
    const char* income;
  };
  // The count is of orders already completed, so the first offer reads 0/3 and the last 2/3, never
  // 3/3. Each round checks the offer on show, then completes it to bring up the next one.
  for (const Offer& offer : std::vector<Offer>{{"Order 0/3", "YOU WILL GET: 500"},
                                               {"Order 1/3", "YOU WILL GET: 800"},
                                               {"Order 2/3", "YOU WILL GET: 1200"}}) {
    EXPECT_EQ(w.Text("UI/OrderPanel/Count"), offer.count);
    EXPECT_EQ(w.Text("UI/OrderPanel/Income"), offer.income);
    w.controller().BeginOrder();
    // Each order here names a single house, so powering element 0 completes it.
    w.controller().CurrentOrder()->BuildingsToPower()[0]->PowerBuilding(false);
    w.controller().GenerateNextOrder();
  }
}

// An order panel open at creation sets itself up before the map's first order exists: it counts the
// orders and leaves the reward to the first OrderGenerated.
TEST(DisplaysTest, OrderPanelOpenAtCreationWaitsForTheFirstOrderToShowAReward) {
  // Load alone leaves the orders unqueued, unlike LoadAndSetUp; the set-up steps are run by hand
  // below so that the panel can be read before the first offer.
  UiWorld w({.houses = 2, .orders = {{{0}, 500}, {{1}, 800}}, .orderPanelOpen = true});
  w.Load();
  EXPECT_EQ(w.Text("UI/OrderPanel/Count"), "Order 0/2");
  EXPECT_EQ(w.Text("UI/OrderPanel/Income"), "");
  w.ui().Init();
  w.controller().EnqueueOrders();
  w.controller().GenerateNextOrder();
  EXPECT_EQ(w.Text("UI/OrderPanel/Income"), "YOU WILL GET: 500");
}

TEST(DisplaysTest, ProgressTextsCountThePoweredBuildings) {
  UiWorld w({.houses = 3, .orders = {{{0, 1, 2}, 900}}});
  w.LoadAndSetUp();
  for (int powered = 0; powered <= 3; ++powered) {
    // The first pass powers nothing and checks the 0/ 3 texts; each later pass adds one house, and
    // the last one completes the order with 3/ 3 still showing.
    if (powered > 0) w.building(powered - 1).PowerBuilding(false);
    const std::string numbers = std::to_string(powered) + "/ 3";
    EXPECT_EQ(w.Text("UI/InGamePanel/Progress"), "Connected: " + numbers);
    EXPECT_EQ(w.Text("UI/InGamePanel/ShortProgress"), numbers);
  }
}

TEST(DisplaysTest, RunningProfitStartsAtTheRewardAndFollowsChargesAndRefundsButNotTheRewardsPayment) {
  UiWorld w({.houses = 2, .orders = {{{0}, 500}, {{1}, 300}}});
  w.LoadAndSetUp();
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* shown;
  };
  // The steps build on each other, so their order matters: 500 - 100 - 25 + 100 = 475. Completing
  // the order leaves 475 standing, where counting the reward again would give 975. The next offer
  // starts afresh at its own 300, and 300 - 350 gives the loss of -50.
  const std::vector<Step> steps{
      {"order offered", [] {}, "Profit: +500"},
      {"pole charged", [&] { MoneyStats::Of(w.world()).Charge(100); }, "Profit: +400"},
      {"tree cut", [&] { MoneyStats::Of(w.world()).Charge(25); }, "Profit: +375"},
      {"pole refunded", [&] { MoneyStats::Of(w.world()).PayMoney(100); }, "Profit: +475"},
      {"order completed", [&] { w.building(0).PowerBuilding(false); }, "Profit: +475"},
      {"next order offered", [&] { w.controller().GenerateNextOrder(); }, "Profit: +300"},
      {"charged past the reward", [&] { MoneyStats::Of(w.world()).Charge(350); }, "Profit: -50"},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(w.Text("UI/InGamePanel/Profit"), step.shown) << step.what;
  }
}

TEST(DisplaysTest, SummaryReadsTheLedgerEachTimeItOpens) {
  UiWorld w;
  w.Load();
  struct Case {
    int earned;
    std::vector<int> charges;
    std::vector<std::string> texts;
  };
  // One world serves all the cases, so they also show that nothing carries over: the second reads
  // an income of 0 after the first one's 300. The loss comes before the two cases without one,
  // which proves that the scene's colour is put back.
  const std::vector<Case> cases{
      {300, {100, 150}, {"INCOME: 300", "COSTS: 250", "+ 50"}},
      {0, {250}, {"INCOME: 0", "COSTS: 250", "-250"}},
      {0, {}, {"INCOME: 0", "COSTS: 0", "+ 0"}},
      {100, {100}, {"INCOME: 100", "COSTS: 100", "+ 0"}},
  };
  // Taken before the panel first opens, while no loss can have recoloured the text.
  const engine::Vec4 sceneColour = w.Find("UI/Summary/Profit").GetComponent<engine::Text>()->color();
  for (const auto& c : cases) {
    MoneyStats::Of(w.world()).PayMoney(c.earned);
    // Without this the costs would add up across the cases: the second would show 500 instead of
    // 250. The income paid just before is still shown, so the reset leaves it alone.
    MoneyStats::Of(w.world()).ResetSpentMoneyCount();
    for (int charge : c.charges) MoneyStats::Of(w.world()).Charge(charge);
    w.ui().OpenOrderCompletionPanel();
    EXPECT_EQ((std::vector<std::string>{w.Text("UI/Summary/Income"), w.Text("UI/Summary/Costs"),
                                        w.Text("UI/Summary/Profit")}),
              c.texts);
    // A loss is drawn in the loss colour; a gain or nothing in the colour the scene gave the text.
    const engine::Vec4 colour = w.Find("UI/Summary/Profit").GetComponent<engine::Text>()->color();
    // Worked out from the case's own numbers and not from the text; breaking even, 100 against
    // 100, is no loss.
    const bool loss = c.earned < std::accumulate(c.charges.begin(), c.charges.end(), 0);
    if (loss)
      EXPECT_EQ(colour, OrderCompletionDataPanel::kLossColor);
    else
      EXPECT_EQ(colour, sceneColour);
    // Closed so that the next case opens the panel anew and reads the ledger again.
    w.ui().CloseOrderCompletionPanel();
  }
}

// The completed order's summary: its reward against what it cost.
TEST(DisplaysTest, SummaryOfACompletedOrder) {
  // The test never opens the summary itself: powering the only house completes the order, and that
  // alone fills the texts, with 500 - (100 + 100) = 300.
  UiWorld w({.houses = 1, .orders = {{{0}, 500}}});
  w.LoadAndSetUp();
  w.controller().BeginOrder();
  MoneyStats::Of(w.world()).Charge(100);
  MoneyStats::Of(w.world()).Charge(100);
  w.building(0).PowerBuilding(false);
  EXPECT_EQ(w.Text("UI/Summary/Income"), "INCOME: 500");
  EXPECT_EQ(w.Text("UI/Summary/Costs"), "COSTS: 200");
  EXPECT_EQ(w.Text("UI/Summary/Profit"), "+ 300");
}

// The counters of an unloaded map are gone; the new map's counter shows the new map's money.
TEST(DisplaysTest, AMoneyUpdateAfterAMapChangeReachesOnlyTheNewMap) {
  UiWorld w({}, 2);
  engine::Scene& first = w.LoadAndSetUp(0);
  // The event is static and outlives the scenes, so a counter that failed to unsubscribe would
  // stay listed. The count with one map loaded is the measure; leftovers would make it larger once
  // the second map is up.
  const std::size_t countersOfOneMap = MoneyStats::MoneyCountUpdated.ListenerCount();
  w.world().scenes().UnloadSceneAsync(first.ref());
  // Gives the asynchronous unload a frame to finish before the second map adds its own listeners.
  w.Steps(1);
  w.LoadAndSetUp(1);
  EXPECT_EQ(MoneyStats::MoneyCountUpdated.ListenerCount(), countersOfOneMap);
  MoneyStats::Of(w.world()).SetMoney(4321);
  EXPECT_EQ(w.Text("UI/InGamePanel/Money"), "4321");
}

}  // namespace
}  // namespace game
