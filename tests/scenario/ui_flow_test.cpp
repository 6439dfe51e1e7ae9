// Plays map 1's first order through its UI as a player would, with the runner: accept the order, wait
// for the touch blocker, connect the house, see the win and summary panels, move on to the next order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/run_sim.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/economy/order_controller.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Stands in for the player's drag of a power line, which the provisional map cannot offer yet (it has no
// stations): its operation powers the first unpowered building of the current order, as a pole released
// at that building does.
class ConnectNextBuilding : public engine::Component {
 public:
  void Connect() {
    auto* controller = world().FindObjectOfType<game::OrderController>();
    game::Order* order = controller ? controller->CurrentOrder() : nullptr;
    if (!order) return;
    for (game::Building* b : order->BuildingsToPower())
      if (!b->IsBeingPowered()) return b->PowerBuilding(false);
  }
};

fs::path ScratchDir() {
  fs::path dir = fs::temp_directory_path() / ("wf-ui-flow-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// The shipped content with map 1 given a "TestRig" canvas whose "TestRig/Connect" button connects the
// next building of the order.
fs::path ContentWithConnectButton() {
  fs::path content = ScratchDir() / "content";
  fs::remove_all(content);
  fs::copy(WF_CONTENT_DIR, content, fs::copy_options::recursive);
  fs::path map = content / "scenes" / "map1.json";
  Json doc = Json::parse(std::ifstream(map));
  doc["objects"].push_back(Json::parse(R"({
    "name": "TestRig", "layer": "UI",
    "components": [{"type": "Canvas", "sortingOrder": 20},
                   {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
    "children": [{"name": "Connect", "layer": "UI", "components": [
      {"type": "UIRect", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [60, 0],
       "sizeDelta": [100, 100]},
      {"type": "Image"},
      {"type": "ConnectNextBuilding"},
      {"type": "Button", "onClick": [{"target": {"object": "TestRig/Connect", "component": "ConnectNextBuilding"},
                                      "operation": "Connect"}]}]}]})"));
  std::ofstream(map) << doc.dump(2);
  return content;
}

struct SimRun {
  int code = 0;
  std::string err;
  std::vector<Json> records;
};

SimRun RunScript(const fs::path& content, const std::string& script) {
  const fs::path scriptFile = ScratchDir() / "ui_flow.script";
  std::ofstream(scriptFile) << script;
  const fs::path data = ScratchDir() / "data";
  fs::remove_all(data);
  const std::string contentArg = content.string(), scriptArg = scriptFile.string(), dataArg = data.string();
  const char* argv[] = {"wirefield-sim",   "--content",  contentArg.c_str(), "--script",
                        scriptArg.c_str(), "--data-dir", dataArg.c_str()};
  std::ostringstream out, err;
  sim::SimHooks hooks;
  hooks.registerTypes = [](engine::ComponentRegistry& registry) {
    registry.Register<ConnectNextBuilding>("ConnectNextBuilding")
        .Operation("Connect", &ConnectNextBuilding::Connect);
  };
  SimRun run;
  run.code = sim::RunSim(7, argv, out, err, hooks);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.records.push_back(Json::parse(line));
  return run;
}

std::vector<Json> Named(const std::vector<Json>& records, const std::string& kind, const std::string& name) {
  std::vector<Json> out;
  for (const auto& r : records)
    if (r["kind"] == kind && r["name"] == name) out.push_back(r);
  return out;
}

const char* kFirstOrderScript = R"(
seconds 1
expect scene 1
expect active UI/OrderPanel true
expect active UI/InGamePanel false
expect active UI/ModePanel false
expect text UI/OrderPanel/Count "Order 0/2"
expect text UI/OrderPanel/Income "YOU WILL GET: 500"
tap UI/OrderPanel/BeginButton
expect active UI/OrderPanel false
expect active UI/InGamePanel true
expect active UI/ModePanel true
expect active UI/TouchBlocker true
expect active UI/ModePanel/Yellow/Bg true
expect active UI/ModePanel/Chainsaw/Bg false
expect text UI/InGamePanel/TopBar/Progress "Connected: 0/ 1"
expect text UI/InGamePanel/TopBar/Profit "Profit: +500"
# The blocker takes this press: the chainsaw stays unselected and the house unconnected.
tap UI/ModePanel/Chainsaw/Button
tap TestRig/Connect
expect active UI/ModePanel/Chainsaw/Bg false
expect text UI/InGamePanel/TopBar/Progress "Connected: 0/ 1"
seconds 2
expect active UI/TouchBlocker false
tap UI/ModePanel/Chainsaw/Button
expect active UI/ModePanel/Chainsaw/Bg true
expect active UI/ModePanel/Yellow/Bg false
tap UI/ModePanel/Yellow/Button
expect active UI/ModePanel/Yellow/Bg true
expect active UI/ModePanel/Chainsaw/Bg false
tap TestRig/Connect
expect text UI/InGamePanel/TopBar/Progress "Connected: 1/ 1"
expect active UI/WinScreen true
expect active UI/Summary true
expect active UI/ModePanel false
expect active UI/InGamePanel true
expect text UI/Summary/Income "INCOME: 500"
expect text UI/Summary/Costs "COSTS: 0"
expect text UI/Summary/Profit "+ 500"
expect text UI/InGamePanel/TopBar/Profit "Profit: +1000"
expect state /ui/panels/_winScreen/active true
tap UI/WinScreen/ContinueButton
expect active UI/WinScreen false
expect active UI/Summary false
expect active UI/InGamePanel false
expect active UI/OrderPanel true
expect text UI/OrderPanel/Count "Order 1/2"
expect text UI/OrderPanel/Income "YOU WILL GET: 800"
expect text UI/InGamePanel/TopBar/Progress "Connected: 0/ 2"
)";

TEST(UiFlow, FirstOrderOfMapOnePlayedThroughTheUi) {
  SimRun run = RunScript(ContentWithConnectButton(), kFirstOrderScript);
  ASSERT_EQ(run.code, 0) << run.err;

  // The blocker holds input for exactly 2 s of game time from the frame the order was accepted.
  auto begun = Named(run.records, "event", "OrderController.OrderBegun");
  auto input = Named(run.records, "event", "UIManager.InputEnabled");
  ASSERT_EQ(begun.size(), 1u);
  ASSERT_EQ(input.size(), 2u);
  EXPECT_EQ(input[0]["args"], Json::parse("[false]"));
  EXPECT_EQ(input[0]["frame"], begun[0]["frame"]);
  EXPECT_EQ(input[1]["args"], Json::parse("[true]"));
  EXPECT_EQ(input[1]["frame"].get<long>() - input[0]["frame"].get<long>(), 120);

  std::vector<std::string> panels;
  for (const auto& r : run.records)
    if (r["kind"] == "ui")
      panels.push_back(r["name"].get<std::string>() + " " + r["panel"].get<std::string>());
  EXPECT_EQ(panels, (std::vector<std::string>{
                        "open UI/OrderPanel",     // first order offered
                        "close UI/OrderPanel",    // accepted
                        "open UI/InGamePanel",    //
                        "open UI/TouchBlocker",   //
                        "open UI/ModePanel",      //
                        "close UI/TouchBlocker",  // 2 s later
                        "open UI/WinScreen",      // the house is connected
                        "open UI/Summary",        //
                        "close UI/ModePanel",     //
                        "close UI/InGamePanel",   // next order offered
                        "close UI/Summary",       //
                        "close UI/WinScreen",     //
                        "open UI/OrderPanel",     //
                    }));
  EXPECT_EQ(Named(run.records, "event", "OrderController.OrderCompleted").size(), 1u);
}

// After the last order of map 1 the continue button leads to map 2, whose first order is offered.
TEST(UiFlow, MapOnePlayedToTheEndLeadsToMapTwo) {
  std::string script = kFirstOrderScript;
  script += R"(
tap UI/OrderPanel/BeginButton
seconds 2
tap TestRig/Connect
expect text UI/InGamePanel/TopBar/Progress "Connected: 1/ 2"
expect active UI/WinScreen false
tap TestRig/Connect
expect active UI/WinScreen true
expect text UI/Summary/Income "INCOME: 800"
tap UI/WinScreen/ContinueButton
seconds 1
expect scene 2
expect state /scenes [0, 2]
expect active UI/OrderPanel true
expect text UI/OrderPanel/Count "Order 0/2"
expect state /ui/panels/_inGamePanel/active false
)";
  SimRun run = RunScript(ContentWithConnectButton(), script);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Named(run.records, "event", "OrderController.OrderCompleted").size(), 2u);
  EXPECT_EQ(Named(run.records, "event", "OrderController.AllOrdersCompleted").size(), 1u);
}

}  // namespace
