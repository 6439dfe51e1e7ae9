// The scene data parser reads exactly what the JSON library reads: the same values of the same kinds,
// members in key order, and the same refusals with the same messages. Beyond the library it refuses a
// repeated key and what breaks the limits on size, nesting and values, with messages placed alike.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_limits.h"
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
      R"({"b": 1, "a": 2, "c": {"z": null, "y": [true, false]}})",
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
      "\n \"children\": [], \"k\": \"a\\\"b\", \"l\": \"\xC3\xA9\"}]}";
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

TEST(DataDocument, FindsMembersByKey) {
  DataDocument doc = engine::ParseDataDocument(R"({"b": "x", "a": [2, 3]})", "t.json");
  const engine::DataValue& root = doc.root();
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(root[0].key(), "a");
  ASSERT_NE(root.Find("b"), nullptr);
  EXPECT_EQ(root.Find("b")->string(), "x");
  EXPECT_EQ(root.Find("a")->size(), 2u);
  EXPECT_EQ(root.Find("c"), nullptr);
  EXPECT_EQ(root.Find("a")->Find("b"), nullptr);
}

std::string RefusalOf(const std::string& text) {
  try {
    engine::ParseDataDocument(text, "t.json");
  } catch (const SceneDataError& e) {
    return e.what();
  }
  return "read";
}

// What the library would read but scene data may not hold, each placed at its fault.
TEST(DataDocument, RefusesRepeatedKeysAndTextBeyondTheLimits) {
  std::string manyValues = "[0";
  for (std::size_t i = 2; i < engine::DataLimits::kMaxValues; ++i) manyValues += ",0";  // and the array
  const std::string deepest = std::string(64, '[') + std::string(64, ']');
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {R"({"b": 1, "a": 2, "b": 3})", "t.json: bad JSON at line 1, column 18: the key \"b\" appears twice in one object"},
      {"{\"a\": {\"x\": 1,\n \"x\": 2}}", "t.json: bad JSON at line 2, column 2: the key \"x\" appears twice in one object"},
      // A key with an escape is compared unescaped; its place is then the object's end.
      {R"({"\u0061": 1, "a": 2})", "t.json: bad JSON at line 1, column 15: the key \"a\" appears twice in one object"},
      {R"({"": 1, "": 2})", "t.json: bad JSON at line 1, column 9: the key \"\" appears twice in one object"},
      {"[" + deepest + "]", "t.json: bad JSON at line 1, column 65: nesting deeper than 64 levels"},
      {std::string(200000, '[') + std::string(200000, ']'), "t.json: bad JSON at line 1, column 65: nesting deeper than 64 levels"},
      {manyValues + ",0]", "t.json: bad JSON at line 1, column 524288: more than 262144 values"},
      // The library takes a NUL byte for the end of the text; scene data never holds one.
      {std::string("[1]\0", 4), "t.json: bad JSON at line 1, column 4: unexpected character"},
      {std::string(engine::DataLimits::kMaxFileBytes + 1, ' '), "t.json: larger than 4194304 bytes, the most a data file may hold"},
      // Still the library's syntax message when the syntax fails first.
      {"[1,] " + std::string(100, '['), "t.json: bad JSON at line 1, column 4: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusalOf(c.text), c.message) << c.text.substr(0, 80);
  EXPECT_EQ(RefusalOf(deepest), "read");
  EXPECT_EQ(RefusalOf(manyValues + "]"), "read");
}

}  // namespace
