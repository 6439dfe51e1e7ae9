// Level reports: their numbers over several orders and a failure, the services they reach, and the
// single-instance base they are found through.
#include "game/flow/analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/storage.h"
#include "engine/services/service_log.h"
#include "engine/services/services.h"
#include "game/economy/order_world.h"
#include "support/test_world.h"

namespace game {
namespace {

using test_support::OrderJson;
using test_support::OrderWorld;
using Texts = std::vector<std::string>;

// What the event client was asked, as text.
struct EventCalls {
  Texts calls;
};

class CapturingEvents : public engine::IEventAnalytics {
 public:
  explicit CapturingEvents(std::shared_ptr<EventCalls> out) : out_(std::move(out)) {}
  void ReportEvent(const std::string& name, const engine::AnalyticsParams& params) override {
    std::string text = name;
    for (const auto& [key, value] : params) {
      text += " " + key + "=";
      if (const int* i = std::get_if<int>(&value)) text += "int:" + std::to_string(*i);
      if (const std::string* s = std::get_if<std::string>(&value)) text += "text:" + *s;
      if (std::holds_alternative<float>(value)) text += "float";
    }
    out_->calls.push_back(text);
  }
  void Flush() override { out_->calls.push_back("flush"); }

 private:
  std::shared_ptr<EventCalls> out_;
};

std::function<void(engine::World&)> Capture(std::shared_ptr<EventCalls> calls) {
  return [calls](engine::World& world) {
    world.services().SetEventAnalytics(std::make_unique<CapturingEvents>(calls));
  };
}

// What reached the device's design-event and social services, from their log in the data folder.
Texts DeviceServiceLog(engine::World& world) {
  Texts out;
  std::istringstream lines(world.storage().Read(engine::kServiceLogName).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    auto report = nlohmann::json::parse(line);
    const std::string service = report.value("service", "");
    if (service != "design" && service != "social") continue;
    out.push_back(service + (report.contains("event") ? " " + report["event"].get<std::string>() : " init"));
  }
  return out;
}

// Every order is a level: start and failure report the stored count + 1, completion the raised count,
// so all reports of one order carry the same number.
TEST(LevelReports, NumberEachOrderAlikeAcrossStartCompletionAndFailure) {
  auto calls = std::make_shared<EventCalls>();
  OrderWorld w({.houses = 3,
                .orders = {OrderJson({0}, 10), OrderJson({1}, 10), OrderJson({2}, 10)},
                .analytics = true,
                .beforeLoad = Capture(calls)});
  MoneyStats::Of(w.world()).SetMoney(5000);
  // The lose panel's report, as the UI manager makes it.
  test_support::EventLog ui;
  MoneyStats::RunOutOfMoney.Subscribe(ui.lifetime(), [&w] {
    Analytics::Instance(w.world())->LevelEvent(w.OrdersComplete() + 1, LevelState::fail);
  });

  OrderController& c = w.controller();
  c.EnqueueOrders();
  for (int i = 0; i < 2; ++i) {
    c.GenerateNextOrder();
    c.BeginOrder();
    w.building(i).PowerBuilding(false);
  }
  c.GenerateNextOrder();
  c.BeginOrder();
  MoneyStats::Of(w.world()).Charge(4950);

  // Each report is flushed at once.
  EXPECT_EQ(calls->calls, (Texts{
                              "level levelID=int:1 state=text:start",
                              "flush",
                              "level levelID=int:1 state=text:complete",
                              "flush",
                              "level levelID=int:2 state=text:start",
                              "flush",
                              "level levelID=int:2 state=text:complete",
                              "flush",
                              "level levelID=int:3 state=text:start",
                              "flush",
                              "level levelID=int:3 state=text:fail",
                              "flush",
                          }));
  EXPECT_EQ(DeviceServiceLog(w.world()),
            (Texts{"social init", "design init", "design level:1:start", "design level:1:complete",
                   "design level:2:start", "design level:2:complete", "design level:3:start",
                   "design level:3:fail"}));
}

TEST(LevelReports, WithoutEventClientOnlyTheDesignEventIsSent) {
  OrderWorld w({.houses = 1,
                .orders = {OrderJson({0}, 10)},
                .analytics = true,
                .beforeLoad = [](engine::World& world) { world.services().SetEventAnalytics(nullptr); }});
  w.controller().EnqueueOrders();
  w.controller().GenerateNextOrder();
  w.controller().BeginOrder();
  w.building(0).PowerBuilding(false);
  EXPECT_EQ(DeviceServiceLog(w.world()),
            (Texts{"social init", "design init", "design level:1:start", "design level:1:complete"}));
  EXPECT_EQ(w.OrdersComplete(), 1);
}

TEST(AnalyticsObject, SurvivesSceneChangesAndIsFoundOnDemand) {
  auto calls = std::make_shared<EventCalls>();
  testing_support::TestWorld tw({[](engine::Scene& s) {
    s.CreateRoot("Services")->CreateChild("Reports")->AddComponent<Analytics>();
  }});
  Capture(calls)(tw.world());
  engine::Scene* scene = tw->scenes().LoadSceneNow(0);
  EXPECT_EQ(scene->Find("Services"), nullptr);  // the whole root moved to the scene that stays
  engine::Object* root = tw->scenes().persistentScene().Find("Services");
  ASSERT_NE(root, nullptr);
  tw->scenes().UnloadSceneAsync(scene->ref());
  tw.Steps(2);
  Analytics* found = Analytics::Instance(tw.world());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(&found->object(), root->FindChild("Reports"));
  found->LevelEvent(7, LevelState::complete);
  EXPECT_EQ(calls->calls, (Texts{"level levelID=int:7 state=text:complete", "flush"}));
  EXPECT_EQ(DeviceServiceLog(tw.world()), (Texts{"social init", "design init", "design level:7:complete"}));
}

TEST(AnalyticsObject, NoneInTheWorldMeansNoReports) {
  OrderWorld w({.houses = 1, .orders = {OrderJson({0}, 10)}});
  EXPECT_EQ(Analytics::Instance(w.world()), nullptr);
}

// A plain single-instance component, to show the base's own creation step.
class Solo : public Singleton<Solo> {};

TEST(SingletonBase, FirstRegistersLaterCopiesRemoveThemselves) {
  testing_support::TestWorld tw({[](engine::Scene& s) {
    s.CreateRoot("A")->AddComponent<Solo>();
    s.CreateRoot("B")->AddComponent<Solo>();
  }});
  engine::Scene* scene = tw->scenes().LoadSceneNow(0);
  Solo* first = scene->Find("A")->GetComponent<Solo>();
  EXPECT_EQ(Solo::Instance(tw.world()), first);
  ASSERT_NE(scene->Find("B")->GetComponent<Solo>(), nullptr);  // removed at the end of the frame
  tw.Steps(1);
  EXPECT_EQ(scene->Find("B")->GetComponent<Solo>(), nullptr);
  EXPECT_NE(scene->Find("B"), nullptr);  // the component goes, its object stays

  // A destroyed instance reads as none and is replaced by the next search.
  engine::Object* c = scene->CreateRoot("C");
  tw->DestroyNow(*first);
  Solo* later = c->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(tw.world()), later);
  tw->DestroyNow(*later);
  EXPECT_EQ(Solo::Instance(tw.world()), nullptr);
}

// The single instance is one per world: a second world alive beside the first keeps its own, and the
// first world's instance is not taken for a copy there.
TEST(SingletonBase, EachWorldHasItsOwnInstance) {
  auto oneSolo = [](engine::Scene& s) { s.CreateRoot("A")->AddComponent<Solo>(); };
  testing_support::TestWorld first({oneSolo});
  testing_support::TestWorld second({oneSolo});
  engine::Scene* a = first->scenes().LoadSceneNow(0);
  engine::Scene* b = second->scenes().LoadSceneNow(0);
  first.Steps(1);
  second.Steps(1);
  Solo* inFirst = a->Find("A")->GetComponent<Solo>();
  Solo* inSecond = b->Find("A")->GetComponent<Solo>();
  ASSERT_NE(inSecond, nullptr) << "removed as a copy of the other world's";
  EXPECT_EQ(Solo::Instance(first.world()), inFirst);
  EXPECT_EQ(Solo::Instance(second.world()), inSecond);
}

}  // namespace
}  // namespace game
