// The scene data parser reads exactly what the JSON library reads: the same values of the same kinds,
// members in key order with the last duplicate kept, and the same refusals with the same messages.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_value.h"
#include "engine/data/json_file.h"

namespace {

using engine::DataDocument;
using engine::Json;
using engine::SceneDataError;

// Equal values whose numbers are of the same kinds too (the library's == takes 1 and 1u as equal).
bool Same(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_array() || a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if ((a.is_object() && i.key() != j.key()) || !Same(*i, *j)) return false;
    return true;
  }
  return a == b || (a.is_number_float() && std::isnan(a.get<double>()) && std::isnan(b.get<double>()));
}

// Empty when the text was accepted by both and read the same; else what went differently.
std::string Compare(const std::string& text) {
  std::optional<Json> library;
  std::string libraryError;
  try {
    library = engine::ParseDataJson(text, "t.json");
  } catch (const SceneDataError& e) {
    libraryError = e.what();
  }
  try {
    DataDocument doc = engine::ParseDataDocument(text, "t.json");
    if (!library) return "accepted what the library refuses (" + libraryError + ")";
    Json ours = doc.root().ToJson();
    if (!Same(ours, *library)) return "read " + ours.dump() + ", the library " + library->dump();
  } catch (const SceneDataError& e) {
    if (library) return std::string("refused what the library reads: ") + e.what();
    if (libraryError != e.what()) return std::string("message ") + e.what() + " instead of " + libraryError;
  }
  return "";
}

TEST(DataDocument, ReadsAndRefusesWhatTheLibraryDoes) {
  const std::vector<std::string> texts = {
      R"({"objects": [{"name": "A", "position": [1, -2.5, 3e2]}]})",
      R"({"b": 1, "a": 2, "b": 3, "c": {"z": null, "y": [true, false]}})",
      R"([0, -0, 1.0, -1, 18446744073709551615, 18446744073709551616, -9223372036854775808,
          -9223372036854775809, 1E+2, 1e-400, 123456789012345678901234567890])",
      R"([0.1, 0.05, -0.0, -0e5, 4.35, 1e22, 1e23, 1e-22, 1e-23, 123456789012345.6, 0.000123456789012345,
          9007199254740993.0, 1.0000000000000000000, 2.5e-3, 7E-1, 0.30000000000000004])",
      "\xEF\xBB\xBF{\"bom\": 1}",
      R"("\u00e9\ud83d\ude00 \" \\ \/ \b \f \n \r \t \u0000")",
      "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
      " \t\r\n[ ] ",
      "{}",
      "null",
      // refused
      "",
      " ",
      "[",
      "]",
      "{\"a\"}",
      "{\"a\":}",
      "[1,]",
      "{\"a\":1,}",
      "01",
      "-",
      "1.",
      ".5",
      "1e",
      "+1",
      "1e999",
      "-1e999",
      "[1 2]",
      "tru",
      "nul",
      "True",
      "\"\\x\"",
      "\"\\ud800\"",
      "\"\\udc00\"",
      "\"\\ud800\\u0041\"",
      "\"\\u12G4\"",
      "\"a\nb\"",
      "\"\xC3\"",
      "\"\xC0\x80\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xFF\"",
      "\xEF\xBB{}",
      "{} x",
      std::string("[1]\0", 4),
      "{'a': 1}",
      "[1] // note",
      "{\"a\" 1}",
      "[\"unterminated]",
  };
  for (const std::string& text : texts) EXPECT_EQ(Compare(text), "") << text;
}

// Every byte of a document that uses every feature, replaced in turn by bytes that matter to the
// grammar or dropped: each variant is read as the library reads it, or refused as it refuses it.
TEST(DataDocument, AgreesWithTheLibraryOnEveryOneByteChange) {
  const std::string seed =
      R"({"objects": [{"name": "R\u00e9", "active": false, "position": [1, -2.5, 3e-2],)"
      R"( "components": [{"type": "Box", "size": [0.5, 18446744073709551615, -7]}, null],)"
      "\n \"children\": [], \"k\": \"a\\\"b\", \"k\": \"\xC3\xA9\"}]}";
  const std::string replacements = std::string("\"\\{}[],:0-.eE+ u\x01\xC3\xBF") + std::string(1, '\0');
  int variants = 0;
  for (std::size_t i = 0; i < seed.size(); ++i) {
    std::string dropped = seed.substr(0, i) + seed.substr(i + 1);
    EXPECT_EQ(Compare(dropped), "") << dropped;
    for (char r : replacements) {
      std::string changed = seed;
      changed[i] = r;
      EXPECT_EQ(Compare(changed), "") << changed;
      ++variants;
    }
  }
  EXPECT_GT(variants, 2000);
}

TEST(DataDocument, FindsMembersByKeyAndKeepsTheLastOfDuplicates) {
  DataDocument doc = engine::ParseDataDocument(R"({"b": 1, "a": [2, 3], "b": "x"})", "t.json");
  const engine::DataValue& root = doc.root();
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(root[0].key(), "a");
  ASSERT_NE(root.Find("b"), nullptr);
  EXPECT_EQ(root.Find("b")->string(), "x");
  EXPECT_EQ(root.Find("a")->size(), 2u);
  EXPECT_EQ(root.Find("c"), nullptr);
  EXPECT_EQ(root.Find("a")->Find("b"), nullptr);
}

TEST(DataDocument, NestingDeeperThanAnyStackIsRead) {
  std::string text(200000, '[');
  text += std::string(200000, ']');
  DataDocument doc = engine::ParseDataDocument(text, "deep.json");
  EXPECT_TRUE(doc.root().is_array());
  EXPECT_EQ(doc.root().size(), 1u);
}

}  // namespace
