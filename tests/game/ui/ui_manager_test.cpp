// The UI manager: panels that follow the order flow, the touch blocker and its InputEnabled events,
// the lose panel with its failure report, and subscriptions that end with their map.
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_system.h"
#include "engine/input/pointer_handler.h"
#include "engine/platform/prefs.h"
#include "engine/services/services.h"
#include "game/economy/money_stats.h"
#include "game/ui/order_progress.h"
#include "game/ui/profit_display.h"
#include "ui_world.h"

namespace game {
namespace {

using ui_test::InputEnabledLog;
using ui_test::UiMapOptions;
using ui_test::UiWorld;
using Names = std::vector<std::string>;
using Entry = InputEnabledLog::Entry;

TEST(UIManagerTest, PanelsFollowAWholeOrder) {
  UiWorld w({.houses = 2, .orders = {{{0}, 500}, {{1}, 800}}});
  w.LoadAndSetUp();
  struct Step {
    const char* what;
    std::function<void()> act;
    Names open;
  };
  // The steps run in one world and each starts from the panels the last one left. OpenPanels
  // reports in PanelNames order, not in the order of opening, so the expected lists must keep that
  // order too.
  const std::vector<Step> steps{
      {"first order offered", [] {}, {"OrderPanel"}},
      {"order begun", [&] { w.controller().BeginOrder(); }, {"InGamePanel", "ModePanel", "TouchBlocker"}},
      {"blocker down", [&] { w.Steps(121); }, {"InGamePanel", "ModePanel"}},
      {"order completed",
       [&] { w.building(0).PowerBuilding(false); },
       {"InGamePanel", "WinScreen", "Summary"}},
      {"next order offered", [&] { w.controller().GenerateNextOrder(); }, {"OrderPanel"}},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(w.OpenPanels(), step.open) << step.what;
  }
}

// The generated order clears whatever the previous order left open, the lose panel included.
TEST(UIManagerTest, AGeneratedOrderClearsEveryOtherPanel) {
  UiWorld w({.houses = 2, .orders = {{{0}, 500}, {{1}, 800}}});
  w.LoadAndSetUp();
  // The panels are activated directly, without the manager, so that they are open together
  // whatever the order flow would have shown. Powering House0 then completes the first order
  // before the second is generated.
  for (const char* panel : {"InGamePanel", "WinScreen", "LosePanel", "Summary", "ModePanel"})
    w.Find(std::string("UI/") + panel).SetActive(true);
  w.building(0).PowerBuilding(false);
  w.controller().GenerateNextOrder();
  EXPECT_EQ(w.OpenPanels(), Names{"OrderPanel"});
}

TEST(UIManagerTest, PanelOperationsOpenAndCloseTheirPanel) {
  UiWorld w;
  w.Load();
  const engine::TypeInfo* type = ui_test::Registry().Find("UIManager");
  ASSERT_NE(type, nullptr);
  // Each pair holds the operation's name and the panel object it acts on, which differ for some:
  // OpenWinPanel opens WinScreen, and OpenOrderCompletionPanel opens Summary. The operations are
  // called by name through the type registry, so their registration is tested along with their
  // effect.
  const std::vector<std::pair<std::string, std::string>> pairs{{"OrderPanel", "OrderPanel"},
                                                               {"WinPanel", "WinScreen"},
                                                               {"LosePanel", "LosePanel"},
                                                               {"InGamePanel", "InGamePanel"},
                                                               {"OrderCompletionPanel", "Summary"},
                                                               {"AreYouSurePanel", "AreYouSure"},
                                                               {"InteractionSwitchPanel", "ModePanel"}};
  for (const auto& [operation, panel] : pairs) {
    ASSERT_TRUE(type->Invoke("Open" + operation, w.ui())) << operation;
    // The whole set of open panels is compared, so an operation that touched a second panel would
    // fail too. This works because the map is only loaded: with no order offered, it starts with
    // its panels closed.
    EXPECT_EQ(w.OpenPanels(), Names{panel}) << operation;
    ASSERT_TRUE(type->Invoke("Close" + operation, w.ui())) << operation;
    EXPECT_EQ(w.OpenPanels(), Names{}) << operation;
  }
}

// Begun at the end of frame 1 (game time 0), raised again at the end of frame 61 (game time 1.0): the
// blocker is up until the first frame of game time 3.0, frame 181.
TEST(UIManagerTest, BlockerRaisedAgainAfterOneSecondHoldsTwoSecondsFromThen) {
  UiWorld w;
  w.LoadAndSetUp();
  // The log subscribes after the set-up and records only what the test itself causes. Declared
  // after the world, it is also destroyed before it, which its callback needs because it holds a
  // reference to that world.
  InputEnabledLog log(w.world());
  w.Steps(1);
  w.controller().BeginOrder();
  EXPECT_EQ(log.entries, (std::vector<Entry>{{false, 1}}));
  w.Steps(60);
  w.ui().EnableTouchBlocker();
  EXPECT_EQ(log.entries, (std::vector<Entry>{{false, 1}, {false, 61}}));
  struct Check {
    long frame;
    bool up;
  };
  // Frame 121 is where the first raise alone would have ended, so the blocker being up there shows
  // that the second raise replaced the first wait. Frames 180 and 181 pin the exact end. The
  // frames must ascend, since each check steps only the difference, such as 121 - 61 = 60.
  for (const Check& check : std::vector<Check>{{121, true}, {180, true}, {181, false}, {240, false}}) {
    w.Steps(static_cast<int>(check.frame - w.world().time().frameCount));
    EXPECT_EQ(w.Open("TouchBlocker"), check.up) << "frame " << check.frame;
    EXPECT_EQ(w.ui().TouchBlockerRunning(), check.up) << "frame " << check.frame;
  }
  // A single enabling event is expected: the wait that was replaced must not report its own end in
  // frame 121.
  EXPECT_EQ(log.entries, (std::vector<Entry>{{false, 1}, {false, 61}, {true, 181}}));
}

TEST(UIManagerTest, DisableTouchBlockerLowersItAtOnce) {
  UiWorld w;
  w.LoadAndSetUp();
  InputEnabledLog log(w.world());
  w.Steps(1);
  w.controller().BeginOrder();
  w.Steps(10);
  w.ui().DisableTouchBlocker();
  EXPECT_FALSE(w.Open("TouchBlocker"));
  EXPECT_FALSE(w.ui().TouchBlockerRunning());
  // The steps run well past frame 121, where the wait would have ended by itself. A wait left
  // running would add a second enabling event to the one from frame 11.
  w.Steps(200);
  EXPECT_EQ(log.entries, (std::vector<Entry>{{false, 1}, {true, 11}}));
}

TEST(UIManagerTest, WithoutABlockerInputIsOnlyEverEnabled) {
  UiWorld w({.touchBlocker = false});
  w.LoadAndSetUp();
  InputEnabledLog log(w.world());
  w.Steps(1);
  w.controller().BeginOrder();
  EXPECT_EQ(w.OpenPanels(), (Names{"InGamePanel", "ModePanel"}));
  EXPECT_FALSE(w.ui().TouchBlockerRunning());
  w.Steps(200);
  // Beginning an order without a blocker must not report input as disabled, since no wait would
  // follow to enable it again. Only the explicit call below raises an event, in frame 1 + 200 =
  // 201.
  EXPECT_TRUE(log.entries.empty());
  w.ui().DisableTouchBlocker();
  EXPECT_EQ(log.entries, (std::vector<Entry>{{true, 201}}));
}

// Counts the presses that reach the map's input surface.
class PressProbe : public engine::Component, public engine::IPointerHandler {
 public:
  int presses = 0;
  void OnPointerDown(const engine::PointerEvent&) override { ++presses; }
};

TEST(UIManagerTest, TheRaisedBlockerTakesThePointerFromTheMap) {
  // The extra roots give the pointer something to hit: a camera and a ground box whose top lies at
  // height 0, as its centre is at -0.5 and it is 1 high.
  UiMapOptions options;
  options.extraRoots = {
      {{"name", "Main Camera"},
       {"position", {0, 20, -12}},
       {"rotation", {60, 0, 0}},
       {"components", {{{"type", "Camera"}}}}},
      {{"name", "Ground"},
       {"components", {{{"type", "BoxCollider"}, {"center", {0, -0.5, 0}}, {"size", {40, 1, 40}}}}}}};
  UiWorld w(options);
  w.LoadAndSetUp();
  auto* probe = w.Find("Ground").AddComponent<PressProbe>();
  // Press and release each get a step of their own, so one tap takes two frames.
  auto tap = [&] {
    w.world().input().PointerDown(0, {360, 640});
    w.Steps(1);
    w.world().input().PointerUp(0, {360, 640});
    w.Steps(1);
  };
  tap();
  EXPECT_EQ(probe->presses, 1);
  w.controller().BeginOrder();
  tap();
  EXPECT_EQ(probe->presses, 1) << "the blocker is up";
  // The first tap ends in frame 2, where the blocker is raised, so it comes down in frame 122. The
  // second tap and these 120 steps lead to frame 124, and the third tap presses after that.
  w.Steps(120);
  tap();
  EXPECT_EQ(probe->presses, 2) << "the blocker is down";
}

// Reports what the event client is asked.
class CapturingEvents : public engine::IEventAnalytics {
 public:
  // The world's services own this client, so the test shares the list with it and can read the
  // reports without keeping a pointer to the client.
  explicit CapturingEvents(std::shared_ptr<std::vector<std::string>> out) : out_(std::move(out)) {}
  void ReportEvent(const std::string& name, const engine::AnalyticsParams& params) override {
    std::string text = name;
    // Each parameter is appended as " key=value", which gives "level levelID=5 state=fail". A
    // value that is neither an int nor a string leaves nothing after its "=".
    for (const auto& [key, value] : params) {
      text += " " + key + "=";
      if (const int* i = std::get_if<int>(&value)) text += std::to_string(*i);
      if (const std::string* s = std::get_if<std::string>(&value)) text += *s;
    }
    out_->push_back(text);
  }
  void Flush() override {}

 private:
  std::shared_ptr<std::vector<std::string>> out_;
};

TEST(UIManagerTest, RunningOutOfMoneyReportsTheLevelAsFailedAndOpensTheLosePanels) {
  auto reports = std::make_shared<std::vector<std::string>>();
  // The callback runs before a map is loaded, so the event client and the saved count are in place
  // when the map's components are created. Four completed orders make the failed level number 5.
  UiWorld w({.analytics = true}, 1, [reports](engine::World& world) {
    world.services().SetEventAnalytics(std::make_unique<CapturingEvents>(reports));
    world.prefs().SetInt(OrderController::kOrdersCompleteKey, 4);
  });
  w.LoadAndSetUp();
  w.controller().BeginOrder();
  // Drops what loading and beginning the order may have reported, so that only the failure is
  // compared.
  reports->clear();
  MoneyStats::Of(w.world()).SetMoney(99);
  EXPECT_EQ(*reports, (std::vector<std::string>{"level levelID=5 state=fail"}));
  EXPECT_TRUE(w.Open("LosePanel"));
  EXPECT_TRUE(w.Open("Summary"));
  EXPECT_TRUE(w.Open("InGamePanel")) << "stays beneath the lose panel";
}

TEST(UIManagerTest, WithoutAnalyticsTheLosePanelsStillOpen) {
  UiWorld w;
  w.LoadAndSetUp();
  MoneyStats::Of(w.world()).SetMoney(20);
  // The order was offered but not begun, so the order panel is still open beside the two lose
  // panels.
  EXPECT_EQ(w.OpenPanels(), (Names{"OrderPanel", "LosePanel", "Summary"}));
}

TEST(UIManagerTest, ASecondInitAddsNothing) {
  UiWorld w;
  w.Load();
  OrderController& c = w.controller();
  auto counts = [&] {
    return std::vector<std::size_t>{
        c.OrderGenerated.ListenerCount(),          c.OrderBegun.ListenerCount(),
        c.OrderCompleted.ListenerCount(),          c.OrderUpdated.ListenerCount(),
        MoneyStats::RunOutOfMoney.ListenerCount(), MoneyStats::MoneyCountUpdated.ListenerCount(),
        MoneyStats::PlayerPayed.ListenerCount(),   MoneyStats::PlayerCharged.ListenerCount()};
  };
  const auto before = counts();
  w.ui().Init();
  const auto once = counts();
  // Shows that the first Init does subscribe; without this, equal counts after the second one
  // would prove nothing.
  EXPECT_NE(once, before);
  w.ui().Init();
  // The displays are also initialised directly, so that each has to hold off a repeated Init by
  // itself, whatever the manager passes on to it.
  w.Find("UI/InGamePanel/Progress").GetComponent<OrderProgress>()->Init();
  w.Find("UI/InGamePanel/Profit").GetComponent<ProfitDisplay>()->Init();
  EXPECT_EQ(counts(), once);

  c.EnqueueOrders();
  c.GenerateNextOrder();
  c.BeginOrder();
  // The log starts after the first BeginOrder and sees only the second. A manager subscribed twice
  // would raise the blocker twice and leave two entries.
  InputEnabledLog log(w.world());
  c.BeginOrder();
  EXPECT_EQ(log.entries.size(), 1u) << "one OrderBegun reaction";
}

// A later map's money shortage reaches only the later map's UI manager; the unloaded one is gone from
// every static list (under the address sanitizer a call into it would also fail the run).
TEST(UIManagerTest, NothingOfAnUnloadedMapIsReachedByAStaticEvent) {
  UiWorld w({}, 2);
  // The base counts are taken while no map is loaded. After the unload the lists must be back at
  // exactly these numbers, and the check in between shows that the map had added to them.
  const std::size_t baseRunOut = MoneyStats::RunOutOfMoney.ListenerCount();
  const std::size_t baseMoney = MoneyStats::MoneyCountUpdated.ListenerCount();
  const std::size_t basePayed = MoneyStats::PlayerPayed.ListenerCount();
  const std::size_t baseCharged = MoneyStats::PlayerCharged.ListenerCount();
  const std::size_t baseInput = UIManager::InputEnabled.ListenerCount();
  engine::Scene& first = w.LoadAndSetUp(0);
  EXPECT_GT(MoneyStats::RunOutOfMoney.ListenerCount(), baseRunOut);
  w.world().scenes().UnloadSceneAsync(first.ref());
  w.Steps(1);
  EXPECT_EQ(MoneyStats::RunOutOfMoney.ListenerCount(), baseRunOut);
  EXPECT_EQ(MoneyStats::MoneyCountUpdated.ListenerCount(), baseMoney);
  EXPECT_EQ(MoneyStats::PlayerPayed.ListenerCount(), basePayed);
  EXPECT_EQ(MoneyStats::PlayerCharged.ListenerCount(), baseCharged);

  w.LoadAndSetUp(1);
  MoneyStats::Of(w.world()).Charge(4950);
  // The charge leaves 5000 - 4950 = 50, which already counts as running out. The payment brings
  // the money to 60, and the lose panels stay open all the same.
  MoneyStats::Of(w.world()).PayMoney(10);
  EXPECT_EQ(w.OpenPanels(), (Names{"OrderPanel", "LosePanel", "Summary"}));
  EXPECT_EQ(w.Text("UI/InGamePanel/Money"), "60");
  EXPECT_EQ(UIManager::InputEnabled.ListenerCount(), baseInput);
}

TEST(UIManagerTest, ADisabledManagerNoLongerFollowsTheOrdersOrTheLedger) {
  UiWorld w({.houses = 1, .orders = {{{0}, 500}}});
  w.LoadAndSetUp();
  // Disabled after the set-up, the manager leaves the order panel as it was: neither the begun
  // order nor the shortage of money may change a panel.
  w.ui().SetEnabled(false);
  w.controller().BeginOrder();
  MoneyStats::Of(w.world()).SetMoney(10);
  EXPECT_EQ(w.OpenPanels(), Names{"OrderPanel"});
}

}  // namespace
}  // namespace game
