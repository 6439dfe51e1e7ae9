// The run's one save record: started by the first handler from the file or fresh, shared by every
// handler, written whole once at each completed order, and kept apart from the runs of other worlds.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "engine/core/trace.h"
#include "engine/platform/storage_fault_injector.h"
#include "engine/ui/text.h"
#include "game/economy/money_stats.h"
#include "game/ui/debug_text_displayer.h"
#include "save_handler_world.h"

namespace save_handler_test {
namespace {

TEST(SaveRun, WithoutAFileTheRunStartsWith5000AndNoFileUntilTheFirstCompletedOrder) {
  SaveWorld w;
  game::MoneyStats::Of(w.world()).SetMoney(1);
  EXPECT_EQ(w.record(), nullptr);
  w.SetUp();
  ASSERT_NE(w.record(), nullptr);
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 5000);
  EXPECT_EQ(w.record()->GetCompletedOrdersCount(0), 0);
  EXPECT_FALSE(w.storage().Exists("sd.json"));

  w.CompleteCurrentOrder();
  std::optional<SaveData> file = w.File();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetCompletedOrdersCount(0), 1);
  EXPECT_EQ(file->GetMoney(), 5500);
  EXPECT_EQ(*file, *w.record());
}

TEST(SaveRun, EveryHandlerOfTheRunSharesTheRecordReadFromTheFile) {
  SaveData saved(4321);
  saved.SetCompletedOrdersByMapCount(0, 1);
  SaveWorld w({.file = saved});
  w.SetUp();
  ASSERT_NE(w.record(), nullptr);
  EXPECT_EQ(*w.record(), saved);
  EXPECT_EQ(game::AbstractSaveDataHandler::Data(w.world()), w.record());
  for (game::AbstractSaveDataHandler* h : w.manager().Handlers()) {
    EXPECT_EQ(h->MapSlot(), 0);
    EXPECT_TRUE(h->HasRecord());
  }
  // Changed in memory from now on: the file is read once per run.
  w.record()->SetMoneyCount(7);
  EXPECT_TRUE(game::SaveLoadHandler::Save(w.storage(), SaveData(99)));
  EXPECT_EQ(game::AbstractSaveDataHandler::RunData(w.world()).GetMoney(), 7);
}

TEST(SaveRun, ANewWorldStartsANewRunOfItsOwn) {
  {
    SaveWorld first;
    first.SetUp();
    first.CompleteCurrentOrder();
    ASSERT_EQ(first.record()->GetCompletedOrdersCount(0), 1);
  }
  SaveWorld second;
  EXPECT_EQ(second.record(), nullptr);
  second.SetUp();
  ASSERT_NE(second.record(), nullptr);
  EXPECT_EQ(second.record()->GetCompletedOrdersCount(0), 0);
  EXPECT_EQ(game::MoneyStats::Of(second.world()).CurrentMoney(), 5000);
}

TEST(SaveRun, AnOlderWorldStillWritesItsOwnRecordAfterANewerOneStarted) {
  SaveWorld older;
  older.SetUp();
  older.CompleteCurrentOrder();
  SaveWorld newer;
  newer.SetUp();
  older.orders().GenerateNextOrder();
  older.CompleteCurrentOrder();
  EXPECT_EQ(older.File()->GetCompletedOrdersCount(0), 2);
  EXPECT_FALSE(newer.storage().Exists("sd.json"));
  EXPECT_EQ(newer.record()->GetCompletedOrdersCount(0), 0);
  // Each world's ledger too: the older one's two rewards are not the newer one's.
  EXPECT_EQ(game::MoneyStats::Of(older.world()).CurrentMoney(), 6000);
  EXPECT_EQ(game::MoneyStats::Of(newer.world()).CurrentMoney(), 5000);
  EXPECT_EQ(older.File()->GetMoney(), 6000);
}

TEST(SaveRun, AFailedWriteChangesNothingInPlayAndTheNextSaveWritesTheWholeRecord) {
  // Only the completed-orders handler, so that one completed order makes one write.
  SaveWorld w({.handlers = {"Managers"}});
  // Heard before the handler: the disk is full for the write of the first completed order only.
  engine::StorageFaultInjector faults;
  engine::Lifetime listener;
  bool first = true;
  w.orders().OrderCompleted.Subscribe(listener, [&] {
    if (first) faults.FailCall(engine::StorageFaultInjector::Step::Rename, 1, ENOSPC);
    first = false;
  });
  w.storage().SetFaultInjector(&faults);
  // The map's message line, where the player is told.
  engine::Object* line = w.net().scene().CreateRoot("DebugText");
  engine::Text* text = line->AddComponent<engine::Text>();
  line->AddComponent<game::DebugTextDisplayer>();
  std::vector<std::string> failures;
  engine::trace::SetSink([&](std::string_view kind, std::string_view name, const engine::trace::Json&) {
    if (kind == "save") failures.push_back(std::string(name));
  });
  w.SetUp();
  w.CompleteCurrentOrder();
  EXPECT_EQ(faults.Calls(engine::StorageFaultInjector::Step::Rename), 1);
  EXPECT_FALSE(w.storage().Exists("sd.json"));
  EXPECT_EQ(w.record()->GetCompletedOrdersCount(0), 1);
  EXPECT_EQ(w.orders().CompletedOrdersCount(), 1);
  EXPECT_EQ(failures, std::vector<std::string>{"failed"});
  EXPECT_EQ(text->text(), game::SaveDataManager::kSaveFailedNotice);
  // The notice goes after a few seconds.
  const int frames = static_cast<int>(game::SaveDataManager::kSaveFailedNoticeSeconds * 60) + 2;
  for (int i = 0; i < frames; ++i) w.world().Step();
  EXPECT_EQ(text->text(), "");

  w.orders().GenerateNextOrder();
  ASSERT_NE(w.orders().CurrentOrder(), nullptr);
  w.CompleteCurrentOrder();
  engine::trace::SetSink(nullptr);
  w.storage().SetFaultInjector(nullptr);
  ASSERT_TRUE(w.File());
  EXPECT_EQ(w.File()->GetCompletedOrdersCount(0), 2);
  EXPECT_EQ(failures.size(), 1u);
}

TEST(SaveRun, AFileThatCannotBeReadIsNeitherWrittenOverNorForgottenAndIsReadAgainAtTheNextSetUp) {
  SaveWorld w({.file = SaveData(1234)});
  const std::string saved = *w.storage().Read("sd.json");
  engine::StorageFaultInjector faults;
  faults.FailCall(engine::StorageFaultInjector::Step::Read, 1, EIO);
  w.storage().SetFaultInjector(&faults);
  w.SetUp();
  // The run plays on a fresh record, and its checkpoints leave the file as it was.
  EXPECT_EQ(w.record()->GetMoney(), game::AbstractSaveDataHandler::kStartingMoney);
  EXPECT_TRUE(game::AbstractSaveDataHandler::WaitsForUnreadFile(w.world()));
  w.CompleteCurrentOrder();
  EXPECT_EQ(*w.storage().Read("sd.json"), saved);
  EXPECT_FALSE(w.storage().Exists("sd.json.bak"));
  // The next set-up of a map (a restart, the next map) reads the file again.
  w.manager().Init();
  EXPECT_FALSE(game::AbstractSaveDataHandler::WaitsForUnreadFile(w.world()));
  EXPECT_EQ(w.record()->GetMoney(), 1234);
}

TEST(SaveRun, TheMoneyIsAnnouncedAtSetUpAndTakenFromTheLedgerAtEachCompletedOrder) {
  SaveWorld w({.file = SaveData(1234)});
  std::vector<std::int32_t> announced;
  engine::Lifetime listener;
  game::MoneyStats::MoneyCountUpdated.Subscribe(listener, [&](std::int32_t m) { announced.push_back(m); });
  w.SetUp();
  EXPECT_EQ(announced, (std::vector<std::int32_t>{1234}));
  game::MoneyStats::Of(w.world()).Charge(200);
  w.CompleteCurrentOrder();
  // The reward of 500 is in by the time the handlers save.
  EXPECT_EQ(w.File()->GetMoney(), 1534);
}

}  // namespace
}  // namespace save_handler_test
