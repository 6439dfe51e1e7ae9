/*
 * Checks that integer preferences live on in prefs.json, and that a file which can't be used is
 * never lost. The tests plant or read raw files through TempFolder while Prefs works through
 * Storage on the same folder. Loading happens when a Prefs is constructed, so each test prepares
 * the file and any injected fault first. A bad file is moved to prefs.json.damaged, and no new
 * file may be written until that move has succeeded.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "engine/platform/storage.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(Prefs, ValuesSurviveIntoTheNextRun) {
  TempFolder folder;
  Storage storage(folder.path());
  {
    // The inner scope ends this store before the next is built, so the second one has only the
    // file to go by.
    Prefs prefs(storage);
    EXPECT_FALSE(prefs.HasKey("OrdersComplete"));
    EXPECT_EQ(prefs.GetInt("OrdersComplete", -7), -7);
    prefs.SetInt("OrdersComplete", 3);
    // Spelled as a subtraction because 2147483648 doesn't fit an int, so the plain negative
    // literal would have a wider type.
    prefs.SetInt("Low", -2147483647 - 1);
    prefs.SetInt("Gone", 9);
    prefs.DeleteKey("Gone");
    EXPECT_EQ(prefs.GetInt("OrdersComplete"), 3);
  }
  // Comparing parsed JSON ignores layout and key order, yet still shows that the deleted key has
  // left the file.
  EXPECT_EQ(nlohmann::json::parse(folder.Get("prefs.json")),
            nlohmann::json({{"Low", -2147483647 - 1}, {"OrdersComplete", 3}}));
  Prefs next(storage);
  EXPECT_TRUE(next.HasKey("OrdersComplete"));
  EXPECT_EQ(next.GetInt("OrdersComplete"), 3);
  EXPECT_EQ(next.GetInt("Low"), -2147483647 - 1);
  EXPECT_FALSE(next.HasKey("Gone"));
}

TEST(Prefs, DropsEntriesThatAreNotThirtyTwoBitIntegers) {
  TempFolder folder;
  // big and small lie one past each limit. whole is dropped too: 2.0 is a floating-point number in
  // JSON terms, even though its value is integral.
  folder.Put(
      "prefs.json",
      R"({"a":1,"max":2147483647,"min":-2147483648,"big":2147483648,"small":-2147483649,)"
      R"("huge":18446744073709551615,"half":1.5,"whole":2.0,"text":"7","yes":true,"none":null,"list":[1]})");
  Storage storage(folder.path());
  Prefs prefs(storage);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_EQ(prefs.GetInt("max"), 2147483647);
  EXPECT_EQ(prefs.GetInt("min"), -2147483647 - 1);
  for (const char* dropped : {"big", "small", "huge", "half", "whole", "text", "yes", "none", "list"})
    EXPECT_FALSE(prefs.HasKey(dropped)) << dropped;
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"prefs.json"}));  // a valid file is not set aside
}

TEST(Prefs, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Covers text that doesn't parse as well as valid JSON that isn't an object. The last entry
  // needs its explicit length of 9: seven bytes of JSON, a zero byte and 0xff, where a plain C
  // string would end at the zero.
  const std::vector<std::string> damaged = {"",   "not json", "{\"OrdersComplete\":",           "[1,2]",
                                            "12", "\"x\"",    std::string("{\"a\":1}\0\xff", 9)};
  for (const auto& bytes : damaged) {
    SCOPED_TRACE("file: '" + bytes + "'");
    TempFolder folder;
    folder.Put("prefs.json", bytes);
    Storage storage(folder.path());
    Prefs prefs(storage);
    EXPECT_FALSE(prefs.HasKey("OrdersComplete"));
    EXPECT_EQ(folder.Get("prefs.json.damaged"), bytes);
    prefs.SetInt("OrdersComplete", 1);
    EXPECT_EQ(Prefs(storage).GetInt("OrdersComplete"), 1);
    // Saving new values must leave the set-aside bytes alone.
    EXPECT_EQ(folder.Get("prefs.json.damaged"), bytes);
  }
}

TEST(Prefs, AnUnreadableFileIsKeptAside) {
  TempFolder folder;
  folder.Put("prefs.json", "{\"OrdersComplete\":4}");
  Storage storage(folder.path());
  Storage::FaultInjector faults;
  // The content is fine, but the first read fails, and that is the one the constructor makes.
  faults.FailCall(Storage::FaultInjector::Step::Read, 1, EIO);
  storage.SetFaultInjector(&faults);
  Prefs prefs(storage);
  EXPECT_FALSE(prefs.HasKey("OrdersComplete"));
  EXPECT_EQ(folder.Get("prefs.json.damaged"), "{\"OrdersComplete\":4}");
  // The file was moved, not copied, so the old name is free.
  EXPECT_FALSE(storage.Exists("prefs.json"));
}

TEST(Prefs, ADamagedFileThatCannotBeMovedIsNeverWrittenOver) {
  TempFolder folder;
  folder.Put("prefs.json", "{broken");
  Storage storage(folder.path());
  Storage::FaultInjector faults;
  faults.FailCall(Storage::FaultInjector::Step::Rename, 1, EIO);
  storage.SetFaultInjector(&faults);
  Prefs prefs(storage);
  // Proves that the constructor did try the move, without which the checks below would mean
  // nothing.
  ASSERT_EQ(faults.Calls(Storage::FaultInjector::Step::Rename), 1);
  EXPECT_EQ(folder.Get("prefs.json"), "{broken");
  // The next change tries again: the move fails again, and the write of the first value is refused
  // rather than replacing the damaged file.
  faults.FailCall(Storage::FaultInjector::Step::Rename, 1, EIO);
  prefs.SetInt("a", 1);
  EXPECT_EQ(folder.Get("prefs.json"), "{broken");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"prefs.json"}));
  // Once the move succeeds the store is written again, with every value set meanwhile.
  prefs.SetInt("b", 2);
  EXPECT_EQ(folder.Get("prefs.json.damaged"), "{broken");
  // The value of a, whose write was refused, stayed in memory and is saved together with b.
  EXPECT_EQ(nlohmann::json::parse(folder.Get("prefs.json")), nlohmann::json({{"a", 1}, {"b", 2}}));
}

}  // namespace
}  // namespace engine
