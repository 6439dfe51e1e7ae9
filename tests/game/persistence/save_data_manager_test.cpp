// The save manager: handlers set up and saving in the scene's order, the repeating maps forgotten with a
// single write, and the save file deleted when saving is switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save_handler_world.h"

namespace save_handler_test {
namespace {

// Writes down when it is set up and when it saves.
class ProbeHandler : public game::AbstractSaveDataHandler {
 public:
  std::vector<std::string>* log = nullptr;
  game::OrderController* controller = nullptr;

  void Init(int mapIndex) override {
    AbstractSaveDataHandler::Init(mapIndex);
    log->push_back("init " + object().name());
    SubscribeToOrderCompleted(controller, [this] { OverwriteData(); });
  }
  void OverwriteData() override {
    log->push_back("save " + object().name());
    AbstractSaveDataHandler::OverwriteData();
  }
};

TEST(SaveDataManager, HandlersAreSetUpAndSaveInArrayOrderBeforeLaterListeners) {
  SaveWorld w;
  std::vector<std::string> log;
  for (const char* name : {"A", "B"}) {
    auto* probe = w.net().scene().CreateRoot(name)->AddComponent<ProbeHandler>();
    probe->log = &log;
    probe->controller = &w.orders();
  }
  w.net().SetField(w.manager(), "_saveDataHandlers", {"B", "Managers", "A"});
  w.SetUp();
  EXPECT_EQ(log, (std::vector<std::string>{"init B", "init A"}));

  // Subscribed after set-up, as the UI manager is: the file already holds the completed order.
  engine::Lifetime ui;
  w.orders().OrderCompleted.Subscribe(ui, [&] {
    log.push_back("ui");
    ASSERT_TRUE(w.File());
    EXPECT_EQ(w.File()->GetCompletedOrdersCount(0), 1);
  });
  log.clear();
  w.CompleteCurrentOrder();
  EXPECT_EQ(log, (std::vector<std::string>{"save B", "save A", "ui"}));
}

// Slots 0 to 4 each with a pole, a station flag, a tree flag and a count; two tutorial counts.
SaveData FullRecord() {
  SaveData record(2500);
  for (int slot = 0; slot < 5; ++slot) {
    game::PlacedPoleData pole({.polePosition = Vec3(static_cast<float>(slot), 0, 0),
                               .targetPositions = {Vec3(0.0f), Vec3(1.0f)},
                               .energyLevel = 1.0f,
                               .id = slot + 1,
                               .parentID = -10,
                               .isPlaced = true,
                               .canPlace = true});
    record.SavePolePlacementData(slot, SaveData::PoleList{pole});
    record.SaveStationsData(slot, SaveData::FlagList{false});
    record.SaveTreeData(slot, SaveData::FlagList{true});
    record.SetCompletedOrdersByMapCount(slot, slot + 1);
  }
  record.SetFinishedTutorials(0, 4);
  record.SetFinishedTutorials(1, 3);
  return record;
}

void ExpectLoopSlotsCleared(SaveData& data) {
  for (int slot = 0; slot < 5; ++slot) {
    const bool kept = slot < 2;
    auto poles = data.GetPolePlacementData(slot);
    auto stations = data.GetStationsData(slot);
    auto trees = data.GetTreeData(slot);
    EXPECT_EQ(poles && !poles->empty(), kept) << slot;
    EXPECT_EQ(stations && !stations->empty(), kept) << slot;
    EXPECT_EQ(trees && !trees->empty(), kept) << slot;
    EXPECT_EQ(data.GetCompletedOrdersCount(slot), kept ? slot + 1 : 0) << slot;
  }
  EXPECT_EQ(data.GetTutorialData(0), 4);
  EXPECT_EQ(data.GetTutorialData(1), 3);
  EXPECT_EQ(data.GetMoney(), 2500);
}

TEST(SaveDataManager, ClearLoopLevelsForgetsMapsThreeToFiveAndWritesOnce) {
  SaveWorld w({.mapIndex = 5});
  game::AbstractSaveDataHandler::RunData(w.world()) = FullRecord();
  w.SetUp();
  ASSERT_FALSE(w.storage().Exists("sd.json"));
  w.manager().ClearLoopLevels();
  ExpectLoopSlotsCleared(*w.record());
  std::optional<SaveData> file = w.File();
  ASSERT_TRUE(file);
  ExpectLoopSlotsCleared(*file);
  // A second write would have kept the first file as the backup.
  EXPECT_FALSE(w.storage().Exists("sd.json.bak"));
}

TEST(SaveDataManager, ClearLoopLevelsBeforeAnyHandlerStillClearsTheSavedFile) {
  SaveWorld w({.mapIndex = 5, .file = FullRecord()});
  w.manager().ClearLoopLevels();
  ASSERT_NE(w.record(), nullptr);
  std::optional<SaveData> file = w.File();
  ASSERT_TRUE(file);
  ExpectLoopSlotsCleared(*file);
}

class SaveSwitch : public testing::TestWithParam<bool> {};

TEST_P(SaveSwitch, DisablingTheManagerDeletesTheFileOnlyWhenSavingIsOff) {
  const bool saveData = GetParam();
  SaveWorld w({.saveData = saveData});
  w.SetUp();
  w.CompleteCurrentOrder();
  w.orders().GenerateNextOrder();
  w.CompleteCurrentOrder();
  ASSERT_TRUE(w.storage().Exists("sd.json"));
  ASSERT_TRUE(w.storage().Exists("sd.json.bak"));
  w.manager().SetEnabled(false);
  EXPECT_EQ(w.storage().Exists("sd.json"), saveData);
  EXPECT_EQ(w.storage().Exists("sd.json.bak"), saveData);
  // The run keeps its progress either way.
  EXPECT_EQ(w.record()->GetCompletedOrdersCount(0), 2);
}

INSTANTIATE_TEST_SUITE_P(SaveData, SaveSwitch, testing::Bool());

}  // namespace
}  // namespace save_handler_test
