/*
 * Tests the save reader with texts built from one valid sample record. Small helpers add a member
 * at the front of the root object, swap a piece of the text or repeat an item, so a case differs
 * from the sample at one known place. The table test passes the texts to Read and checks both
 * whether a record comes back and whether it still equals the sample. The second test writes the
 * record again after reading, because the sign of a zero shows in the text but not in a comparison
 * of numbers.
 */
#include "game/persistence/save_data_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save_test_support.h"

namespace game {
namespace {

using save_testing::SampleRecord;
using save_testing::TextOf;

// The sample's text with `insert` put as the first member of the root object.
std::string WithMember(const std::string& insert) {
  // substr(1) drops the sample's own opening brace, which is put back in front of the insert. The
  // insert goes in unquoted and unchecked, so a case can pass broken syntax such as _k:1 and get
  // {_k:1,"_moneyCount":... as its text.
  return "{" + insert + "," + TextOf(SampleRecord()).substr(1);
}

// Changes the first match alone, so an edit of a piece that several poles share lands in the first
// of them. A piece that is not found fails the test and returns the text unchanged. Without that
// check, a case meant to be read could pass without testing its edit. EXPECT is used because the
// ASSERT macros need a function that returns void.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "fixture text lacks " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Repeated(const std::string& item, std::size_t n) {
  std::string out;
  // The comma goes before each item but the first, so "0" three times gives 0,0,0 with no trailing
  // comma, which would be refused for a reason of its own.
  for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + item;
  return out;
}

// The text's syntax, checked to the byte: what a strict JSON reader takes, the save reader takes, and
// every other text is damaged. Extra members must not change the record.
TEST(SaveDataReader, TakesStrictJsonAndRefusesEveryOtherText) {
  const std::string t = TextOf(SampleRecord());
  struct Case {
    const char* name;
    std::string text;
    // True means more than a successful read: the record must also equal the sample, with the one
    // exception made in the loop below.
    bool reads;
  };
  // Apart from the lone byte order mark and the unterminated string, the texts are built from the
  // valid sample, so a refusal points to the edit. Numbers in unknown members are held to the
  // range of double, not float: 1e39 and 1e-400 are read, while -1e400 and a 1 with 400 zeros are
  // refused. Valid JSON is still refused where a known member has the wrong form: money may be
  // written -0 but not -0.0 or 1e3.
  const std::vector<Case> cases = {
      {"byte order mark first", "\xEF\xBB\xBF" + t, true},
      {"byte order mark cut short", "\xEF\xBB" + t, false},
      {"byte order mark after white space", " \xEF\xBB\xBF" + t, false},
      {"byte order mark alone", "\xEF\xBB\xBF", false},
      {"white space of every kind",
       " \t\r\n" + Replaced(t, "\"_moneyCount\":4321,", "\"_moneyCount\" :\t4321 ,\n") + "\r\n", true},
      {"a key spelled with an escape", Replaced(t, "\"_moneyCount\"", "\"\\u005fmoneyCount\""), true},
      {"a repeated key spelled two ways", WithMember("\"\\u005fmoneyCount\":4321"), false},
      {"strings with every escape and UTF-8",
       WithMember("\"_s\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\uDE00 \xC3\xA9 \xE2\x82\xAC "
                  "\xF0\x9F\x98\x80 \x7F\""),
       true},
      {"numbers of every form",
       WithMember("\"_n\":[-0,0,-0.0,1e-400,1.5E+3,2e-5,123456789012345678901234567890,1e39]"), true},
      {"literals", WithMember("\"_l\":[null,true,false,{},[]]"), true},
      {"nesting at the limit", WithMember("\"_d\":[[[[[[[]]]]]]]"), true},
      {"nesting one beyond the limit", WithMember("\"_d\":[[[[[[[[]]]]]]]]"), false},
      {"an array at the entry limit", WithMember("\"_a\":[" + Repeated("0", 4096) + "]"), true},
      {"an array beyond the entry limit", WithMember("\"_a\":[" + Repeated("0", 4097) + "]"), false},
      {"an object beyond the entry limit",
       WithMember("\"_o\":{" +
                  [] {
                    // Builds the distinct keys k0 to k4096, one member more than the 4096 entries
                    // an array may have. The keys must differ, or the object would be refused for
                    // a repeated key and the limit would go untested.
                    std::string members;
                    for (int i = 0; i < 4097; ++i)
                      members += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
                    return members;
                  }() +
                  "}"),
       false},
      {"a repeated key in an unknown object", WithMember("\"_o\":{\"a\":1,\"b\":2,\"a\":3}"), false},
      {"a repeated unknown key", WithMember("\"_o\":1,\"_o\":1"), false},
      {"a repeated key in a pole", Replaced(t, "\"_id\":1,", "\"_id\":1,\"_id\":1,"), false},
      {"a repeated key in a vector", Replaced(t, "{\"x\":3.25,", "{\"x\":3.25,\"x\":3.25,"), false},
      {"an overlong UTF-8 form", WithMember("\"_s\":\"\xC0\xAF\""), false},
      {"a surrogate in UTF-8", WithMember("\"_s\":\"\xED\xA0\x80\""), false},
      {"UTF-8 beyond U+10FFFF", WithMember("\"_s\":\"\xF4\x90\x80\x80\""), false},
      {"a lone continuation byte", WithMember("\"_s\":\"\x80\""), false},
      {"UTF-8 cut short", WithMember("\"_s\":\"\xE2\x82\""), false},
      {"a key of invalid UTF-8", WithMember("\"\xFF\":1"), false},
      {"a lone high surrogate escape", WithMember("\"_s\":\"\\uD83D\""), false},
      {"a high surrogate before another escape", WithMember("\"_s\":\"\\uD83D\\n\""), false},
      {"a lone low surrogate escape", WithMember("\"_s\":\"\\uDE00\""), false},
      {"an unknown escape", WithMember("\"_s\":\"\\x41\""), false},
      {"an escape with a bad hex digit", WithMember("\"_s\":\"\\u12G4\""), false},
      {"a control character in a string", WithMember("\"_s\":\"a\tb\""), false},
      {"an unterminated string", "{\"_moneyCount\":1,\"_s\":\"abc", false},
      {"a leading zero", WithMember("\"_n\":01"), false},
      {"a point without digits", WithMember("\"_n\":1."), false},
      {"a point first", WithMember("\"_n\":.5"), false},
      {"a plus sign", WithMember("\"_n\":+1"), false},
      {"a lone minus", WithMember("\"_n\":-"), false},
      {"an exponent without digits", WithMember("\"_n\":1e+"), false},
      {"hexadecimal", WithMember("\"_n\":0x10"), false},
      {"infinity", WithMember("\"_n\":Infinity"), false},
      {"two points", WithMember("\"_n\":1.5.2"), false},
      {"beyond double range in an unknown member", WithMember("\"_n\":-1e400"), false},
      {"an integer beyond double range", WithMember("\"_n\":1" + std::string(400, '0')), false},
      {"a literal cut short", WithMember("\"_l\":tru"), false},
      {"a literal in capitals", WithMember("\"_l\":True"), false},
      {"a literal run on", WithMember("\"_l\":falsey"), false},
      {"a missing comma", Replaced(t, ",\"_completedOrdersByMapCount\"", "\"_completedOrdersByMapCount\""),
       false},
      {"a trailing comma in an array", Replaced(t, "[3,2,0,0,1]", "[3,2,0,0,1,]"), false},
      {"a trailing comma in an object", Replaced(t, "]}", "],}"), false},
      {"a missing colon", Replaced(t, "\"_moneyCount\":", "\"_moneyCount\""), false},
      {"a key without quotes", WithMember("_k:1"), false},
      {"single quotes", WithMember("'_k':1"), false},
      {"two root objects", t + t, false},
      {"money written -0", Replaced(t, "\"_moneyCount\":4321", "\"_moneyCount\":-0"), true},
      {"money written -0.0", Replaced(t, "\"_moneyCount\":4321", "\"_moneyCount\":-0.0"), false},
      {"money written 1e3", Replaced(t, "\"_moneyCount\":4321", "\"_moneyCount\":1e3"), false},
      {"pole type written 0.0", Replaced(t, "\"_poleType\":0", "\"_poleType\":0.0"), false},
      {"one cable start",
       Replaced(t, "\"_targetPositions\":[{\"x\":2.25,\"y\":2.5,\"z\":0.125},", "\"_targetPositions\":["),
       false},
      {"a vector as an array", Replaced(t, "{\"x\":3.25,\"y\":0.0,\"z\":-2.0}", "[3.25,0.0,-2.0]"), false},
      {"a vector with an extra member", Replaced(t, "{\"x\":3.25,", "{\"w\":1,\"x\":3.25,"), true},
      {"a pole with an extra member", Replaced(t, "{\"_poleType\":0,", "{\"_extra\":[{}],\"_poleType\":0,"),
       true},
      {"a pole list in an object", Replaced(t, "\"_placedPolesData_1\":[", "\"_placedPolesData_1\":{\"a\":"),
       false},
      {"a flag as null", Replaced(t, "[true,false]", "[true,null]"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<SaveData> read = SaveDataReader::Read(c.text);
    // A plain EXPECT lets the remaining cases run after a failure, so the record is tested again
    // before it is dereferenced.
    EXPECT_EQ(read.has_value(), c.reads);
    // The case with -0 is read as money 0 instead of 4321, so it cannot equal the sample. The
    // other texts that read leave the known values as they were.
    if (read && std::string(c.name) != "money written -0") {
      EXPECT_EQ(*read, SampleRecord());
    }
  }
  // A default string_view has a null data pointer as well as length 0, so this covers both at
  // once.
  EXPECT_FALSE(SaveDataReader::Read(std::string_view()));
}

TEST(SaveDataReader, ReadsNegativeZeroAsAnIntegerForAFloatAndAsAFloatWhenWrittenSo) {
  const std::string t = TextOf(SampleRecord());
  // 3.25 is the x of the first pole's _polePosition, which is why the searches below look for that
  // key with its x right behind it.
  std::optional<SaveData> asInteger = SaveDataReader::Read(Replaced(t, "\"x\":3.25", "\"x\":-0"));
  std::optional<SaveData> asFloat = SaveDataReader::Read(Replaced(t, "\"x\":3.25", "\"x\":-0.0"));
  ASSERT_TRUE(asInteger && asFloat);
  // The integer -0 is the number 0; only a float text carries a sign on zero.
  EXPECT_NE(TextOf(*asInteger).find("\"_polePosition\":{\"x\":0.0,"), std::string::npos);
  EXPECT_NE(TextOf(*asFloat).find("\"_polePosition\":{\"x\":-0.0,"), std::string::npos);
  // An integer field takes -0 too, and has no sign to keep on zero.
  std::optional<SaveData> money =
      SaveDataReader::Read(Replaced(t, "\"_moneyCount\":4321", "\"_moneyCount\":-0"));
  ASSERT_TRUE(money);
  EXPECT_EQ(money->GetMoney(), 0);
}

}  // namespace
}  // namespace game
