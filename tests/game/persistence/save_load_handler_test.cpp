/*
 * Checks how a save record reaches the disk and comes back, in throw-away folders, and what is
 * left there when the file is damaged, cannot be read or a disk step fails. Expected bytes come
 * from the writer through TextOf, so a comparison covers the exact file and not only the parsed
 * record. Damaged and odd inputs are made by editing the text of a sound sample record. Disk
 * errors come from a fault injector that is attached to the storage for the calls under test and
 * detached before a later call has to succeed. Records differ by their money, which tells the
 * file's record from the backup's.
 */
#include "game/persistence/save_load_handler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/platform/storage.h"
#include "save_test_support.h"

namespace game {
namespace {

using save_testing::DataFolder;
using save_testing::Pole;
using save_testing::SampleRecord;
using save_testing::TextOf;
using Step = engine::StorageFaultInjector::Step;

constexpr const char* kFile = SaveLoadHandler::kFileName;
constexpr const char* kBackup = SaveLoadHandler::kBackupName;

// Gives each test an empty folder of its own. Tests that loop over cases make a local folder and
// storage per case instead, so that nothing left by one case reaches the next.
class SaveLoadHandlerTest : public ::testing::Test {
 protected:
  // True if a name starts with the prefix of half-written files: rfind with position 0 can match
  // only at the start of the name.
  bool HasTemporaries() const {
    for (const auto& name : folder_.Names())
      if (name.rfind(".wf-tmp-", 0) == 0) return true;
    return false;
  }

  DataFolder folder_;
  // Must stay declared after folder_, because members are initialised in declaration order and
  // this one takes the folder's path.
  engine::Storage storage_{folder_.path()};
};

TEST_F(SaveLoadHandlerTest, RoundTripsARecordWithPolesInSeveralSlots) {
  EXPECT_FALSE(SaveLoadHandler::Load(storage_));
  SaveData sample = SampleRecord();
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, sample));
  EXPECT_EQ(folder_.Get(kFile), TextOf(sample));
  EXPECT_EQ(folder_.Names(), std::set<std::string>{kFile});  // no backup before there was an old file

  std::optional<SaveData> loaded = SaveLoadHandler::Load(storage_);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, sample);
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    // A slot without poles is written as an empty array and so reads back as an empty list;
    // value_or gives a slot unset in the sample the same form.
    EXPECT_EQ(loaded->GetPolePlacementData(slot),
              sample.GetPolePlacementData(slot).value_or(SaveData::PoleList{}));
    EXPECT_EQ(loaded->GetCompletedOrdersCount(slot), sample.GetCompletedOrdersCount(slot));
    EXPECT_EQ(loaded->GetTutorialData(slot), sample.GetTutorialData(slot));
  }
  auto slot0 = loaded->GetPolePlacementData(0);
  ASSERT_EQ(slot0->size(), 2u);
  EXPECT_EQ((*slot0)[0].ID(), 1);
  EXPECT_EQ((*slot0)[1].ID(), 2);
  // Pole 2 was made with x = -4.5 and inside a building, so its building target is (x, 0.5,
  // -7.25). Pole 1 is outside one and keeps the zero vector.
  EXPECT_EQ((*slot0)[1].BuildingTargetPos(), engine::Vec3(-4.5f, 0.5f, -7.25f));
  EXPECT_EQ((*slot0)[0].BuildingTargetPos(), engine::Vec3(0.0f));
  EXPECT_FALSE((*slot0)[0].IsInBuilding());
}

// Each save moves the backup on by one: after a, b and c the file holds c and the backup b, and a
// is gone. No third generation or temporary file may remain.
TEST_F(SaveLoadHandlerTest, KeepsThePreviousFileAsTheBackup) {
  SaveData a = SampleRecord(1), b = SampleRecord(2), c = SampleRecord(3);
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, a));
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, b));
  EXPECT_EQ(folder_.Get(kFile), TextOf(b));
  EXPECT_EQ(folder_.Get(kBackup), TextOf(a));
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, c));
  EXPECT_EQ(folder_.Get(kFile), TextOf(c));
  EXPECT_EQ(folder_.Get(kBackup), TextOf(b));
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{kFile, kBackup}));
}

// Starts each round with b in the file and a in the backup, then saves c while one call of one
// disk step fails. Whatever the step, the file must hold all of b or all of c, matching what Save
// returned.
TEST_F(SaveLoadHandlerTest, AFailedWriteAtAnyStepLeavesTheOldFileAndTheNextSaveWorks) {
  const SaveData a = SampleRecord(1), b = SampleRecord(2), c = SampleRecord(3);
  const std::vector<Step> steps = {Step::Open,  Step::Read, Step::Write,  Step::Sync,
                                   Step::Close, Step::Link, Step::Rename, Step::SyncFolder};
  for (Step step : steps) {
    int failedSaves = 0;
    // Moves the fault through successive calls of the same step, as one save may make several.
    // Where a save makes fewer than nth calls the fault never strikes and the save succeeds, which
    // the checks below allow.
    for (int nth = 1; nth <= 6; ++nth) {
      SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + ", call " + std::to_string(nth));
      DataFolder folder;
      engine::Storage storage(folder.path());
      ASSERT_TRUE(SaveLoadHandler::Save(storage, a));
      ASSERT_TRUE(SaveLoadHandler::Save(storage, b));
      engine::StorageFaultInjector faults;
      faults.FailCall(step, nth, ENOSPC);
      storage.SetFaultInjector(&faults);
      SaveData record = c;
      bool saved = SaveLoadHandler::Save(storage, record);
      // Detached here so that a fault not yet used up cannot hit the follow-up save and load.
      storage.SetFaultInjector(nullptr);

      EXPECT_EQ(record, c);
      for (const auto& name : folder.Names()) EXPECT_NE(name.rfind(".wf-tmp-", 0), 0u) << name;
      EXPECT_EQ(folder.Get(kFile), saved ? TextOf(c) : TextOf(b));
      // The backup is the old file, or still the one before it.
      std::string backup = folder.Get(kBackup);
      // A successful save must have made b the backup. A failed one may have stopped before that,
      // leaving a, or after it, leaving b.
      EXPECT_TRUE(backup == TextOf(b) || (!saved && backup == TextOf(a)));
      if (!saved) ++failedSaves;

      ASSERT_TRUE(SaveLoadHandler::Save(storage, c));
      std::optional<SaveData> loaded = SaveLoadHandler::Load(storage);
      ASSERT_TRUE(loaded);
      EXPECT_EQ(*loaded, c);
    }
    // Keeps the test from passing without testing anything: if no call of a step made a save fail,
    // the fault never reached the code for that step.
    EXPECT_GT(failedSaves, 0) << "no call of step " << static_cast<int>(step) << " made a save fail";
  }
}

// One flag over the slot limit makes Save return false. The missing backup shows that the refusal
// comes before the old file is copied or moved.
TEST_F(SaveLoadHandlerTest, ARecordBeyondTheLimitsIsNotSaved) {
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, SampleRecord(1)));
  SaveData huge = SampleRecord(2);
  huge.SaveTreeData(2, SaveData::FlagList(SaveLimits::kMaxFlagsPerSlot + 1, true));
  EXPECT_FALSE(SaveLoadHandler::Save(storage_, huge));
  EXPECT_EQ(folder_.Get(kFile), TextOf(SampleRecord(1)));
  EXPECT_FALSE(folder_.Has(kBackup));
}

TEST_F(SaveLoadHandlerTest, ClearDeletesTheFileAndItsBackupButNotDamagedCopies) {
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, SampleRecord(1)));
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, SampleRecord(2)));
  folder_.Put("sd.json.damaged", "{broken");
  SaveLoadHandler::Clear(storage_);
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"sd.json.damaged"});
  EXPECT_FALSE(SaveLoadHandler::Load(storage_));
  SaveLoadHandler::Clear(storage_);  // nothing to delete: nothing happens
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"sd.json.damaged"});
}

// [SECTION] Damaged files

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Changes the first match only. In the sample text that is often the first pole of slot 0, for
  // example for "x":3.25. A missing match fails the test but returns the text unchanged; a fatal
  // assertion is not possible in a function that returns a value.
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "fixture text lacks " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Builds a JSON array of n true values: 0 gives [], 2 gives [true,true].
std::string Flags(std::size_t n) {
  std::string out = "[";
  for (std::size_t i = 0; i < n; ++i) out += i ? ",true" : "true";
  return out + "]";
}

// The text is a std::string and not a C string because some cases hold NUL bytes, which would cut
// a C string short.
struct DamagedCase {
  const char* name;
  std::string text;
};

// Each edited case has one defect in otherwise sound text, so a case that loads points to the one
// check that let it through.
std::vector<DamagedCase> DamagedCases() {
  const std::string t = TextOf(SampleRecord());
  // Runs from the first pole object to the end of the text; the loop below cuts the single pole
  // out of it.
  const std::string pole = TextOf(SampleRecord()).substr(t.find("{\"_poleType\""));
  std::string manyPoles = "[";
  // The bound is inclusive, which gives one pole more than the limit. Each round cuts at the
  // separator between the two poles of slot 0, and the + 1 keeps the first pole's closing brace.
  for (std::size_t i = 0; i <= SaveLimits::kMaxPolesPerSlot; ++i)
    manyPoles += (i ? "," : "") + pole.substr(0, pole.find("},{\"_poleType\"") + 1);
  manyPoles += "]";
  // Some cases sit just past a limit: 2147483648 and -2147483649 are one outside the 32-bit range.
  // The NUL literal is split so that \0 and 1 are not read as one octal escape, and its length of
  // 4 is given because the text would otherwise end at the NUL. The deep case uses an unknown key,
  // which is accepted elsewhere, so only the nesting can be at fault; the large case adds only
  // spaces, which JSON allows.
  return {
      {"not JSON", "hello"},
      {"empty", ""},
      {"only white space", " \n "},
      {"truncated half way", t.substr(0, t.size() / 2)},
      {"last byte lost", t.substr(0, t.size() - 1)},
      {"trailing garbage", t + "x"},
      {"comment", "/* c */" + t},
      {"trailing NUL bytes", t + std::string(3, '\0')},
      {"NUL inside", Replace(t, "4321",
                             std::string("43\0"
                                         "1",
                                         4))},
      {"binary", std::string("\xff\xfe\x00\x01", 4)},
      {"array root", "[]"},
      {"number root", "5"},
      {"null root", "null"},
      {"no money", Replace(t, "\"_moneyCount\":4321,", "")},
      {"money as text", Replace(t, "\"_moneyCount\":4321", "\"_moneyCount\":\"4321\"")},
      {"money as a fraction", Replace(t, "\"_moneyCount\":4321", "\"_moneyCount\":43.5")},
      {"money beyond 32 bits", Replace(t, "\"_moneyCount\":4321", "\"_moneyCount\":2147483648")},
      {"money below 32 bits", Replace(t, "\"_moneyCount\":4321", "\"_moneyCount\":-2147483649")},
      {"repeated key", Replace(t, "{\"_moneyCount\":4321,", "{\"_moneyCount\":4321,\"_moneyCount\":4321,")},
      {"flags as numbers", Replace(t, "\"_stationsData_0\":[true,false]", "\"_stationsData_0\":[1,0]")},
      {"flags as an object", Replace(t, "\"_stationsData_0\":[true,false]", "\"_stationsData_0\":{}")},
      {"flags null", Replace(t, "\"_treeData_1\":[true,false,true]", "\"_treeData_1\":null")},
      {"count as a fraction", Replace(t, "[3,2,0,0,1]", "[3,2.5,0,0,1]")},
      {"pole type as text", Replace(t, "\"_poleType\":0", "\"_poleType\":\"0\"")},
      {"coordinate as text", Replace(t, "\"x\":3.25", "\"x\":\"3.25\"")},
      {"coordinate beyond double range", Replace(t, "\"x\":3.25", "\"x\":1e400")},
      {"vector without z", Replace(t, "{\"x\":3.25,\"y\":0.0,\"z\":-2.0}", "{\"x\":3.25,\"y\":0.0}")},
      {"pole without a key", Replace(t, ",\"_canPlace\":false}", "}")},
      {"pole as a number", Replace(t, "\"_placedPolesData_1\":[", "\"_placedPolesData_1\":[5,")},
      {"three targets",
       Replace(t, "\"_targetPositions\":[", "\"_targetPositions\":[{\"x\":0,\"y\":0,\"z\":0},")},
      {"seven count entries", Replace(t, "[3,2,0,0,1]", "[3,2,0,0,1,0,0]")},
      {"too many flags", Replace(t, "\"_stationsData_2\":[]", "\"_stationsData_2\":" + Flags(2001))},
      {"too many poles", Replace(t, "\"_placedPolesData_2\":[]", "\"_placedPolesData_2\":" + manyPoles)},
      {"too deep", Replace(t, "{\"_moneyCount\"", "{\"_x\":[[[[[[[[[]]]]]]]]],\"_moneyCount\"")},
      {"too large", t + std::string(SaveLimits::kMaxFileBytes, ' ')},
  };
}

TEST_F(SaveLoadHandlerTest, ADamagedFileIsPutAsideAndTheBackupLoaded) {
  const SaveData backup = SampleRecord(777);
  for (const auto& c : DamagedCases()) {
    SCOPED_TRACE(c.name);
    // Without a backup the same damage must give no record and no file, only the copy put aside.
    for (bool withBackup : {true, false}) {
      DataFolder folder;
      engine::Storage storage(folder.path());
      folder.Put(kFile, c.text);
      if (withBackup) folder.Put(kBackup, TextOf(backup));

      std::optional<SaveData> loaded = SaveLoadHandler::Load(storage);
      if (withBackup) {
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, backup);
        EXPECT_EQ(folder.Get(kBackup), TextOf(backup));
        EXPECT_EQ(folder.Get(kFile), TextOf(backup)) << "the backup is written back as the file";
      } else {
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(folder.Has(kFile));
      }
      EXPECT_EQ(folder.Get("sd.json.damaged"), c.text) << "the damaged file is kept byte for byte";
    }
  }
}

// These files are sound JSON with the right types, but hold values the game cannot use. Negative
// counts become 0 and a pole with an impossible value is dropped, while the rest of the record is
// kept and the file is not treated as damaged.
TEST_F(SaveLoadHandlerTest, ValuesThatCannotHoldAreMendedWhereTheyAreRead) {
  const std::string t = TextOf(SampleRecord());
  // Builds the expected record for cases that spoil pole 1 of slot 0; pole 2 must survive.
  auto withoutFirstPole = [](SaveData& d) {
    auto poles = *d.GetPolePlacementData(0);
    poles.erase(poles.begin());
    d.SavePolePlacementData(0, poles);
  };
  struct Case {
    const char* name;
    std::string text;
    std::function<void(SaveData&)> expect;  // turns the sample into the record that must be read
  };
  // Numbers such as 3.5e38 fit a double but not a float, whose largest value is about 3.4e38, so
  // they cost one pole. 1e400 does not even fit a double and counts as damage to the whole file. A
  // missing array key reads as an unset slot, unlike missing money, which is damage.
  const std::vector<Case> cases = {
      {"negative completed count", Replace(t, "[3,2,0,0,1]", "[3,-2,0,0,1]"),
       [](SaveData& d) { d.SetCompletedOrdersByMapCount(1, 0); }},
      {"negative tutorial count", Replace(t, "\"_finishedTutsData\":[4,3]", "\"_finishedTutsData\":[4,-3]"),
       [](SaveData& d) { d.SetFinishedTutorials(1, 0); }},
      {"negative child count", Replace(t, "\"_childCount\":1", "\"_childCount\":-1"),
       [](SaveData& d) {
         auto poles = *d.GetPolePlacementData(0);
         poles[0].UpdateChildCount(0);
         d.SavePolePlacementData(0, poles);
       }},
      {"position beyond float range", Replace(t, "\"x\":3.25", "\"x\":3.5e38"), withoutFirstPole},
      {"target beyond float range", Replace(t, "\"x\":2.25", "\"x\":-1e39"), withoutFirstPole},
      {"energy beyond float range", Replace(t, "\"_energyLevel\":0.8", "\"_energyLevel\":1e300"),
       withoutFirstPole},
      {"unknown pole type", Replace(t, "\"_poleType\":0", "\"_poleType\":3"), withoutFirstPole},
      {"negative pole type", Replace(t, "\"_poleType\":0", "\"_poleType\":-1"), withoutFirstPole},
      {"missing array key", Replace(t, "\"_treeData_1\":[true,false,true],", ""),
       [](SaveData& d) { d.SaveTreeData(1, std::nullopt); }},
      {"unknown key", Replace(t, "{\"_moneyCount\"", "{\"_later\":{\"a\":[1,2]},\"_moneyCount\""),
       [](SaveData&) {}},
      {"whole number for a float", Replace(t, "\"x\":3.25", "\"x\":3"),
       [](SaveData& d) {
         auto poles = *d.GetPolePlacementData(0);
         // Only the pole's own x changes to 3; its targets keep the values worked out from 3.25.
         PlacedPoleData::Definition values = poles[0].Values();
         values.polePosition.x = 3.0f;
         poles[0] = PlacedPoleData(values);
         d.SavePolePlacementData(0, poles);
       }},
      {"indented", nlohmann::ordered_json::parse(t).dump(2), [](SaveData&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    engine::Storage storage(folder.path());
    folder.Put(kFile, c.text);
    SaveData expected = SampleRecord();
    c.expect(expected);
    std::optional<SaveData> loaded = SaveLoadHandler::Load(storage);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, expected);
    // No damaged copy may appear, since mending happens in the record and not by putting the file
    // aside.
    EXPECT_EQ(folder.Names(), std::set<std::string>{kFile});
  }
}

TEST_F(SaveLoadHandlerTest, EveryDamagedFileIsKeptUnderItsOwnName) {
  for (const char* text : {"first", "second", "third"}) {
    // Each load moves the file away, so the next text goes in under the free name. The first copy
    // has no number and later ones count from 1, so no earlier copy is overwritten.
    folder_.Put(kFile, text);
    EXPECT_FALSE(SaveLoadHandler::Load(storage_));
  }
  EXPECT_EQ(folder_.Get("sd.json.damaged"), "first");
  EXPECT_EQ(folder_.Get("sd.json.damaged.1"), "second");
  EXPECT_EQ(folder_.Get("sd.json.damaged.2"), "third");
}

// What a start finds in the data folder, and what it leaves there. The backup stands in only for a
// damaged file; a file that cannot be read is neither damaged nor missing.
TEST_F(SaveLoadHandlerTest, EdgeCasesOfTheFileAndItsBackup) {
  using Status = SaveLoadHandler::LoadStatus;
  const std::string sound = TextOf(SampleRecord(55));
  struct Case {
    const char* name;
    std::optional<std::string> file, backup;
    std::optional<Step> failing;  // a read error (EIO) at the first call of this step
    Status status;
    std::set<std::string> left;  // the folder's names afterwards
  };
  // A missing file wins over a sound backup, so deleting the file really starts a new game. An
  // unreadable file also does not fall back to the backup, and both stay in place. When both are
  // damaged, each is put aside under its own name.
  const std::vector<Case> cases = {
      {"no file, no backup", std::nullopt, std::nullopt, std::nullopt, Status::kMissing, {}},
      {"file deleted to start over", std::nullopt, sound, std::nullopt, Status::kMissing, {kBackup}},
      {"sound file", sound, std::nullopt, std::nullopt, Status::kLoaded, {kFile}},
      {"damaged file, sound backup",
       std::string("{"),
       sound,
       std::nullopt,
       Status::kLoaded,
       {kFile, kBackup, "sd.json.damaged"}},
      {"damaged file, no backup",
       std::string("{"),
       std::nullopt,
       std::nullopt,
       Status::kDamaged,
       {"sd.json.damaged"}},
      {"damaged file, damaged backup",
       std::string("{"),
       std::string("["),
       std::nullopt,
       Status::kDamaged,
       {"sd.json.damaged", "sd.json.bak.damaged"}},
      {"file that cannot be read", sound, sound, Step::Read, Status::kUnreadable, {kFile, kBackup}},
      {"file that cannot be opened", sound, std::nullopt, Step::Open, Status::kUnreadable, {kFile}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    engine::Storage storage(folder.path());
    if (c.file) folder.Put(kFile, *c.file);
    if (c.backup) folder.Put(kBackup, *c.backup);
    engine::StorageFaultInjector faults;
    if (c.failing) {
      // Call 1 is the one made for the save file itself, before the backup is looked at.
      faults.FailCall(*c.failing, 1, EIO);
      storage.SetFaultInjector(&faults);
    }
    SaveLoadHandler::LoadResult result = SaveLoadHandler::LoadWithStatus(storage);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.data.has_value(), c.status == Status::kLoaded);
    if (result.data) {
      EXPECT_EQ(*result.data, SampleRecord(55));
    }
    EXPECT_EQ(folder.Names(), c.left);
    // Loaded cases are left out because the file is then either untouched or already replaced by
    // the backup, which the names and the record have checked.
    if (c.file && c.status != Status::kLoaded) {
      EXPECT_EQ(folder.Get(c.status == Status::kUnreadable ? kFile : "sd.json.damaged"), *c.file)
          << "neither quarantined nor changed when unreadable, kept byte for byte when damaged";
    }
  }
}

// The damaged file may be put aside only once the backup has been read. If it were moved first,
// the next start would find no file, report it as missing and ignore the sound backup.
TEST_F(SaveLoadHandlerTest, ADamagedFileWhoseBackupCannotBeReadIsLeftForTheNextStart) {
  folder_.Put(kFile, "{");
  folder_.Put(kBackup, TextOf(SampleRecord(55)));
  engine::StorageFaultInjector faults;
  faults.FailCall(Step::Read, 2, EIO);  // the file reads, the backup does not
  storage_.SetFaultInjector(&faults);
  EXPECT_EQ(SaveLoadHandler::LoadWithStatus(storage_).status, SaveLoadHandler::LoadStatus::kUnreadable);
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{kFile, kBackup}));
  storage_.SetFaultInjector(nullptr);
  std::optional<SaveData> loaded = SaveLoadHandler::Load(storage_);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, SampleRecord(55));
}

// A backup without a file belongs to a game that was given up. If it stayed, damage to the new
// file would bring the old game back.
TEST_F(SaveLoadHandlerTest, TheFirstCheckpointAfterStartingOverDropsTheEarlierGamesBackup) {
  folder_.Put(kBackup, TextOf(SampleRecord(55)));
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, SampleRecord(1)));
  EXPECT_EQ(folder_.Names(), std::set<std::string>{kFile});
}

// The save must look at the old file before making it the backup. Here the file is damaged and the
// backup holds record 1; the usual move would replace that last sound copy with the damaged text.
TEST_F(SaveLoadHandlerTest, SavingOverADamagedFilePutsItAsideAndKeepsTheBackup) {
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, SampleRecord(1)));
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, SampleRecord(2)));
  folder_.Put(kFile, "{\"_moneyCount\":");  // damaged after it was loaded
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, SampleRecord(3)));
  EXPECT_EQ(folder_.Get(kFile), TextOf(SampleRecord(3)));
  EXPECT_EQ(folder_.Get(kBackup), TextOf(SampleRecord(1)));
  EXPECT_EQ(folder_.Get("sd.json.damaged"), "{\"_moneyCount\":");
}

TEST_F(SaveLoadHandlerTest, ADamagedFileThatCannotBePutAsideIsNeverWrittenOver) {
  folder_.Put(kBackup, TextOf(SampleRecord(1)));
  folder_.Put(kFile, "damaged");
  engine::StorageFaultInjector faults;
  // Makes the rename that puts the damaged file aside fail. Load still returns the backup's
  // record, but must not write it back over the file.
  faults.FailCall(Step::Rename, 1, EACCES);
  storage_.SetFaultInjector(&faults);
  std::optional<SaveData> loaded = SaveLoadHandler::Load(storage_);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, SampleRecord(1));
  // Armed again because the load used up the first fault. Save now meets the same obstacle and
  // must give up rather than lose the damaged text.
  faults.FailCall(Step::Rename, 1, EACCES);
  EXPECT_FALSE(SaveLoadHandler::Save(storage_, SampleRecord(2)));
  EXPECT_EQ(folder_.Get(kFile), "damaged");
  EXPECT_FALSE(HasTemporaries());

  // With renames working again, the same save puts the damaged file aside and then writes its own.
  storage_.SetFaultInjector(nullptr);
  ASSERT_TRUE(SaveLoadHandler::Save(storage_, SampleRecord(2)));
  EXPECT_EQ(folder_.Get("sd.json.damaged"), "damaged");
  EXPECT_EQ(folder_.Get(kFile), TextOf(SampleRecord(2)));
}

}  // namespace
}  // namespace game
