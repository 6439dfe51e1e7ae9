// Scene files and save files are read by one lexical layer: whatever text one reader takes as JSON the
// other takes too, and what one refuses the other refuses, escapes, UTF-8 and numbers alike. Only the
// limits differ by kind of file (nesting: 8 levels in a save file, 64 in scene data).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/data_value.h"
#include "game/persistence/save_text_parser.h"

namespace {

bool SceneReads(const std::string& text) {
  try {
    engine::ParseDataDocument(text, "t.json");
    return true;
  } catch (const engine::SceneDataError&) {
    return false;
  }
}

bool SaveReads(const std::string& text) {
  game::SaveTextParser parser(text);
  return parser.Start() && parser.SkipValue() && parser.Finish();
}

struct Case {
  std::string text;
  bool valid;
};

TEST(JsonReading, SceneAndSaveReadersAcceptAndRefuseTheSameTexts) {
  const std::vector<Case> cases = {
      // escapes and surrogates
      {R"("\" \\ \/ \b \f \n \r \t \u0000 \u00e9 \uFFFF")", true},
      {R"("\ud83d\ude00")", true},
      {R"("\ud800")", false},
      {R"("\udc00")", false},
      {R"("\ud800\u0041")", false},
      {R"("\ud800\ud800")", false},
      {R"("\u12G4")", false},
      {R"("\u12")", false},
      {R"("\x")", false},
      {R"("\U00e9")", false},
      {"\"tab\there\"", false},
      {"\"line\nbreak\"", false},
      // UTF-8
      {"\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\"", true},
      {"\"\xC3\"", false},
      {"\"\xC0\x80\"", false},          // overlong
      {"\"\xE0\x80\x80\"", false},      // overlong
      {"\"\xED\xA0\x80\"", false},      // a surrogate
      {"\"\xF4\x90\x80\x80\"", false},  // beyond U+10FFFF
      {"\"\xFF\"", false},
      {"\"\x80\"", false},
      // numbers and exponents
      {"[0, -0, 1, -1, 0.5, -0.5, 1e5, 1E+5, 1e-5, 2.5E-3, 1e39, 1e-400]", true},
      {"[18446744073709551615, 18446744073709551616, -9223372036854775809, 123456789012345678901234567890]",
       true},
      {"[1.7976931348623157e308, 4.9e-324]", true},
      {"1e400", false},
      {"-1e400", false},
      {"1" + std::string(400, '0'), false},
      {"01", false},
      {"-01", false},
      {"00", false},
      {"1.", false},
      {".5", false},
      {"-", false},
      {"+1", false},
      {"1e", false},
      {"1e+", false},
      {"0x10", false},
      {"NaN", false},
      {"Infinity", false},
      {"[1 2]", false},
      // structure, literals and the text around the value
      {"{\"a\": [true, false, null], \"b\": {}}", true},
      {"\xEF\xBB\xBF{\"a\": 1}", true},
      {" \t\r\n[ ] \n", true},
      {"", false},
      {" ", false},
      {"\xEF\xBB{}", false},
      {"[1,]", false},
      {"{\"a\": 1,}", false},
      {"{'a': 1}", false},
      {"{\"a\" 1}", false},
      {"{1: 2}", false},
      {"tru", false},
      {"nul", false},
      {"True", false},
      {"{} {}", false},
      {"[1] // note", false},
      {std::string("[1]\0", 4), false},
      {std::string("[\"a\0b\"]", 7), false},
      // repeated keys, also after unescaping
      {R"({"a": 1, "b": {"a": 2}})", true},
      {R"({"a": 1, "a": 1})", false},
      {R"({"a": 1, "\u0061": 2})", false},
      {R"({"x": {"k": [], "k": {}}})", false},
      // nesting within both limits, and beyond both
      {"[[[[[{\"a\": [[1]]}]]]]]", true},
      {std::string(100, '[') + std::string(100, ']'), false},
      {std::string(100000, '['), false},
  };
  for (const Case& c : cases) {
    const std::string shown = c.text.substr(0, 60);
    EXPECT_EQ(SceneReads(c.text), c.valid) << "scene reader: " << shown;
    EXPECT_EQ(SaveReads(c.text), c.valid) << "save reader: " << shown;
  }
}

}  // namespace
