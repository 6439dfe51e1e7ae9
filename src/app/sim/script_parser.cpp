/*
 * Turns script text into a list of steps, or into a list of faults if a line is wrong. ParseScript
 * cuts the text into lines, has each one tokenized and looks its first word up in a command table,
 * whose entries read the remaining words through an Args cursor. Faults are thrown from wherever
 * they are found and caught once per line, so one pass can report many. One PointerStates lives
 * through the whole pass, so presses and releases are checked in the order they are written.
 */
#include "app/sim/script_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/sim/script_tokenizer.h"
#include "engine/data/data_value.h"

namespace sim {

// The base class is initialized before `issues_`, so the text is built from the parameter while it
// is still full, and only then is the list moved into the member.
ScriptError::ScriptError(std::vector<ScriptIssue> issues)
    : std::runtime_error([&] {
        std::string text;
        for (const auto& i : issues) text += "line " + std::to_string(i.line) + ": " + i.message + "\n";
        return text;
      }()),
      issues_(std::move(issues)) {}

namespace {

// Also bounds scene indexes and money amounts. It fits a 32-bit int, so the casts of frame counts
// to int lose nothing.
constexpr long kMaxCount = 100000000;  // frames; beyond this a script is surely mistyped
constexpr long kMaxSeconds = 1000000;

/// A fault in the line being parsed; the caller adds the line number and the command's usage.
struct LineFault {
  std::string message;
};

// Checks the spelling before strtod sees it, since strtod alone would also take "0x10", "inf" and
// "nan". "-.5", "5." and "1e3" pass.
bool IsDecimal(const std::string& s) {
  std::size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
  // "-" do not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
    // An exponent needs digits of its own: "1e" and "1e+" are refused.
    if (expDigits == 0) return false;
  }
  // Anything left over makes the word no number: "1.5x" stops at the x.
  return i == s.size();
}

/// The words of a line after its command, taken one by one.
class Args {
 public:
  // Keeps a reference, so the tokens must outlive the cursor. Only `pos_` moves, and no method
  // steps back.
  explicit Args(const std::vector<ScriptToken>& tokens, std::size_t start) : tokens_(tokens), pos_(start) {}

  bool Empty() const { return pos_ >= tokens_.size(); }
  // A quoted word never counts as a keyword, so quotes let a value be spelled like one.
  bool NextIs(const char* word) const {
    return !Empty() && !tokens_[pos_].quoted && tokens_[pos_].text == word;
  }
  /// Takes the next word if it is the unquoted keyword `word`.
  bool TakeKeyword(const char* word) {
    if (!NextIs(word)) return false;
    ++pos_;
    return true;
  }
  void ExpectKeyword(const char* word) {
    if (Empty()) throw LineFault{std::string("missing '") + word + "'"};
    if (!TakeKeyword(word))
      throw LineFault{std::string("expected '") + word + "', found '" + tokens_[pos_].text + "'"};
  }
  // `what` names the missing word in the fault. The returned reference points into the token list
  // and stays valid after further words are taken.
  const ScriptToken& Take(const std::string& what) {
    if (Empty()) throw LineFault{"missing " + what};
    return tokens_[pos_++];
  }
  double Number(const std::string& what) {
    const std::string& s = Take(what).text;
    // A misspelled word becomes NAN and one too large, such as "1e999", becomes infinity, so the
    // single test below refuses both.
    double v = IsDecimal(s) ? std::strtod(s.c_str(), nullptr) : NAN;
    if (!std::isfinite(v)) throw LineFault{what + " must be a number, found '" + s + "'"};
    return v;
  }
  // The whole word must be used up: "12.5" stops at the point and is refused. from_chars takes a
  // leading minus but no plus, and reports overflow through `ec`, which gives the same fault. Both
  // bounds are inclusive.
  long Count(const std::string& what, long min, long max) {
    const std::string& s = Take(what).text;
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
      throw LineFault{what + " must be a whole number, found '" + s + "'"};
    if (v < min) throw LineFault{what + " must be at least " + std::to_string(min) + ", found '" + s + "'"};
    if (v > max) throw LineFault{what + " must be at most " + std::to_string(max) + ", found '" + s + "'"};
    return v;
  }
  bool Bool(const std::string& what) {
    const ScriptToken& t = Take(what);
    if (!t.quoted && t.text == "true") return true;
    if (!t.quoted && t.text == "false") return false;
    throw LineFault{what + " must be true or false, found '" + t.text + "'"};
  }
  /// [at] X Y | [at] world X Y Z
  ScriptPoint Point() {
    // The word is optional and leaves no mark in the result: "at 10 20" and "10 20" give the same
    // point.
    TakeKeyword("at");
    ScriptPoint p;
    if (TakeKeyword("world")) {
      p.world = true;
      // The braces matter: they evaluate left to right, so the words are taken as X, Y, Z.
      // Arguments in parentheses would have no such order.
      p.value = {static_cast<float>(Number("world X")), static_cast<float>(Number("world Y")),
                 static_cast<float>(Number("world Z"))};
    } else {
      p.value = {static_cast<float>(Number("X")), static_cast<float>(Number("Y")), 0.0f};
    }
    return p;
  }
  /// [pointer ID]
  int Pointer() {
    // Without the keyword the step uses pointer 0. The range given to Count keeps the id a valid
    // index into PointerStates.
    if (!TakeKeyword("pointer")) return 0;
    return static_cast<int>(Count("pointer id", 0, kMaxPointers - 1));
  }
  /// The rest of the line from the next word on, as written.
  std::string Rest(const std::string& lineText, const std::string& what) {
    if (Empty()) throw LineFault{"missing " + what};
    // Cut from the line itself rather than joined from tokens, so that quotes and spacing inside a
    // JSON value survive. `offset` must therefore refer to the text passed in. Moving the cursor
    // to the end lets Finish() pass afterwards.
    std::string rest = lineText.substr(tokens_[pos_].offset);
    pos_ = tokens_.size();
    return rest;
  }
  // The table entries call this before they touch pointer states, so a line with surplus words
  // changes none.
  void Finish() {
    if (!Empty()) throw LineFault{"unexpected '" + tokens_[pos_].text + "'"};
  }

 private:
  const std::vector<ScriptToken>& tokens_;
  std::size_t pos_;
};

/// Which pointers are down as the script goes, so that a press of a finger that is already down or a
/// release of one that is up is refused before anything runs.
class PointerStates {
 public:
  // Stores the line of the press instead of a flag, for use in a later fault. The index is not
  // checked here; ids come from Args::Pointer or are the literals 0 and 1.
  void Press(int pointer, int line) {
    if (down_[pointer] != 0)
      throw LineFault{"pointer " + std::to_string(pointer) + " is already down (pressed on line " +
                      std::to_string(down_[pointer]) + ")"};
    down_[pointer] = line;
  }
  void RequireDown(int pointer) const {
    if (down_[pointer] == 0) throw LineFault{"pointer " + std::to_string(pointer) + " is not down"};
  }
  // For steps that press and release within themselves: the pointer must be free beforehand, and
  // nothing is recorded because it is free again afterwards.
  void RequireUp(int pointer) const {
    if (down_[pointer] != 0)
      throw LineFault{"pointer " + std::to_string(pointer) + " is already down (pressed on line " +
                      std::to_string(down_[pointer]) + ")"};
  }
  void Release(int pointer) { down_[pointer] = 0; }

 private:
  // 0 means up, which no press can store because lines count from 1.
  std::array<int, kMaxPointers> down_{};
};

// `usage` is appended to each LineFault that `parse` throws.
struct Command {
  const char* usage;
  std::function<ScriptAction(Args&, const ScriptLine&, PointerStates&, int line)> parse;
};

// Reduces the five spellings of a check to three kinds. "money 50" becomes a State check on
// "/money", the same place "state /money 50" looks at.
ExpectStep ParseExpect(Args& a, const ScriptLine& line) {
  ExpectStep e;
  const ScriptToken& what = a.Take("what to check");
  if (what.text == "scene" || what.text == "money") {
    e.kind = ExpectStep::Kind::State;
    e.pointer = "/" + what.text;
    e.expected = what.text == "scene" ? a.Count("scene index", -1, kMaxCount)
                                      : a.Count("money", -kMaxCount, kMaxCount);
  } else if (what.text == "active") {
    e.kind = ExpectStep::Kind::Active;
    e.path = a.Take("object path").text;
    e.expected = a.Bool("active flag");
  } else if (what.text == "text") {
    e.kind = ExpectStep::Kind::Text;
    e.path = a.Take("object path").text;
    e.expected = a.Take("text").text;
  } else if (what.text == "state") {
    e.kind = ExpectStep::Kind::State;
    e.pointer = a.Take("state pointer").text;
    // An empty pointer would be valid JSON pointer syntax for the whole document; here it is
    // refused.
    if (e.pointer.empty() || e.pointer[0] != '/')
      throw LineFault{"state pointer must start with '/', found '" + e.pointer + "'"};
    // Built only to have its syntax checked: "/a~2" has a bad escape and is reported with its line
    // now instead of when the step runs.
    try {
      (void)nlohmann::json::json_pointer(e.pointer);
    } catch (const nlohmann::json::exception&) {
      throw LineFault{"bad state pointer '" + e.pointer + "'"};
    }
    std::string raw = a.Rest(line.text, "expected value");
    // Read as scene data is (one parser, with its limits on nesting and size).
    try {
      e.expected = engine::ParseDataDocument(raw, "value").root().ToJson();
    } catch (const engine::SceneDataError& fault) {
      constexpr std::size_t kMostShown = 80;
      std::string why = fault.what();
      // Removes the document name given to the parser above, if the message starts with it;
      // "value: " is 7 characters long.
      if (why.rfind("value: ", 0) == 0) why.erase(0, 7);
      throw LineFault{"expected value is not JSON: " + (raw.size() > kMostShown ? raw.substr(0, kMostShown) + "..." : raw) +
                      " (" + why + ")"};
    }
  } else {
    throw LineFault{"unknown check '" + what.text + "'"};
  }
  a.Finish();
  return e;
}

// Built on the first call and shared from then on. Each entry takes its words in order, calls
// Finish(), and only then checks or changes pointer states.
const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"frames",
       {"frames N",
        [](Args& a, const ScriptLine&, PointerStates&, int) -> ScriptAction {
          AdvanceFrames s{a.Count("frame count", 0, kMaxCount)};
          a.Finish();
          return s;
        }}},
      {"seconds",
       {"seconds S",
        [](Args& a, const ScriptLine&, PointerStates&, int) -> ScriptAction {
          AdvanceSeconds s{a.Number("seconds")};
          // Number() has already refused infinities and NaN, so these two comparisons settle the
          // range. Zero is allowed.
          if (s.seconds < 0) throw LineFault{"seconds must be at least 0"};
          if (s.seconds > kMaxSeconds)
            throw LineFault{"seconds must be at most " + std::to_string(kMaxSeconds)};
          a.Finish();
          return s;
        }}},
      {"press",
       {"press [at] X Y | press [at] world X Y Z, then [pointer ID]",
        [](Args& a, const ScriptLine&, PointerStates& p, int line) -> ScriptAction {
          PointerStep s{PointerAction::Press, 0, a.Point()};
          s.pointer = a.Pointer();
          a.Finish();
          // Marked down only once the whole line has parsed. After a faulty "press 5 5 pointer 2
          // x", pointer 2 still counts as up, so a later "release pointer 2" is reported as well.
          p.Press(s.pointer, line);
          return s;
        }}},
      {"move",
       {"move [at] X Y | move [at] world X Y Z, then [pointer ID]",
        [](Args& a, const ScriptLine&, PointerStates& p, int) -> ScriptAction {
          PointerStep s{PointerAction::Move, 0, a.Point()};
          s.pointer = a.Pointer();
          a.Finish();
          p.RequireDown(s.pointer);
          return s;
        }}},
      {"release",
       {"release [[at] X Y | [at] world X Y Z] [pointer ID]",
        [](Args& a, const ScriptLine&, PointerStates& p, int) -> ScriptAction {
          PointerStep s{PointerAction::Release, 0, std::nullopt};
          // The point is optional, so the next word decides: "release pointer 2" leaves `at`
          // empty, while "release 10 20 pointer 2" fills it.
          if (!a.Empty() && !a.NextIs("pointer")) s.at = a.Point();
          s.pointer = a.Pointer();
          a.Finish();
          p.RequireDown(s.pointer);
          p.Release(s.pointer);
          return s;
        }}},
      {"cancel",
       {"cancel [pointer ID]",
        [](Args& a, const ScriptLine&, PointerStates& p, int) -> ScriptAction {
          PointerStep s{PointerAction::Cancel, 0, std::nullopt};
          s.pointer = a.Pointer();
          a.Finish();
          p.RequireDown(s.pointer);
          // A cancelled pointer counts as up, so the script may press it again but not release it.
          p.Release(s.pointer);
          return s;
        }}},
      {"drag",
       {"drag POINT to POINT frames N [pointer ID], POINT being [at] X Y or [at] world X Y Z",
        [](Args& a, const ScriptLine&, PointerStates& p, int) -> ScriptAction {
          DragStep s;
          s.from = a.Point();
          a.ExpectKeyword("to");
          s.to = a.Point();
          a.ExpectKeyword("frames");
          // At least one frame is required, as the move from one point to the other is spread over
          // them.
          s.frames = static_cast<int>(a.Count("frame count", 1, kMaxCount));
          s.pointer = a.Pointer();
          a.Finish();
          p.RequireUp(s.pointer);
          return s;
        }}},
      {"pinch",
       {"pinch CX CY FROM to TO frames N",
        [](Args& a, const ScriptLine&, PointerStates& p, int) -> ScriptAction {
          PinchStep s;
          s.centre = {static_cast<float>(a.Number("centre X")), static_cast<float>(a.Number("centre Y"))};
          s.from = static_cast<float>(a.Number("finger distance"));
          a.ExpectKeyword("to");
          s.to = static_cast<float>(a.Number("finger distance"));
          a.ExpectKeyword("frames");
          s.frames = static_cast<int>(a.Count("frame count", 1, kMaxCount));
          a.Finish();
          // Tested after the narrowing to float, so a distance like 1e-60, which becomes 0 there,
          // is refused too.
          if (s.from <= 0 || s.to <= 0) throw LineFault{"finger distance must be above 0"};
          // A pinch uses fingers 0 and 1, so neither may be held by an earlier press.
          p.RequireUp(0);
          p.RequireUp(1);
          return s;
        }}},
      {"scroll",
       {"scroll DY",
        [](Args& a, const ScriptLine&, PointerStates&, int) -> ScriptAction {
          ScrollStep s{static_cast<float>(a.Number("scroll amount"))};
          a.Finish();
          return s;
        }}},
      {"tap",
       {"tap PATH",
        [](Args& a, const ScriptLine&, PointerStates& p, int) -> ScriptAction {
          TapStep s{a.Take("object path").text};
          a.Finish();
          p.RequireUp(0);
          return s;
        }}},
      {"dump",
       {"dump [objects FILTER]",
        [](Args& a, const ScriptLine&, PointerStates&, int) -> ScriptAction {
          DumpStep s;
          // Without the keyword `objects` stays empty, which is distinct from a filter of "*".
          if (a.TakeKeyword("objects")) s.objects = a.Take("object filter").text;
          a.Finish();
          return s;
        }}},
      {"expect",
       {"expect scene N | money N | active PATH true|false | text PATH TEXT | state POINTER JSON",
        [](Args& a, const ScriptLine& line, PointerStates&, int) -> ScriptAction {
          return ParseExpect(a, line);
        }}},
  };
  return commands;
}

}  // namespace

Script ParseScript(std::string_view text) {
  Script script;
  std::vector<ScriptIssue> issues;
  // A script of exactly the limit is still parsed.
  if (text.size() > kMaxScriptBytes) {
    // Named at the line the limit falls in; nothing of the script is read.
    const auto lines = std::count(text.begin(), text.begin() + static_cast<long>(kMaxScriptBytes), '\n');
    issues.push_back({static_cast<int>(lines) + 1, "the script goes on past " + std::to_string(kMaxScriptBytes) +
                                                       " bytes, the most a script may hold"});
    throw ScriptError(std::move(issues));
  }
  // A file that is not a script at all gets a short list, not one issue per line of it.
  int unlisted = 0, firstUnlisted = 0;
  // Keeps the first kMostIssuesListed faults in full. Later ones are only counted, with the line
  // of the first remembered for the closing issue.
  auto report = [&](int line, std::string message) {
    if (issues.size() < kMostIssuesListed) {
      issues.push_back({line, std::move(message)});
    } else if (unlisted++ == 0) {
      firstUnlisted = line;
    }
  };
  PointerStates pointers;
  int lineNumber = 0;
  std::size_t start = 0;
  // `<=` lets the piece after the last newline be visited even when it is empty; the loop ends
  // because `start` then becomes size + 1. An empty text is thus one blank line and gives a script
  // without steps.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    try {
      ScriptLine line = TokenizeScriptLine(raw);
      // Lines without tokens add no step but have been counted, so later line numbers still match
      // the text.
      if (line.tokens.empty()) continue;
      const ScriptToken& head = line.tokens[0];
      // A quoted first word is treated as unknown even if it spells a command.
      auto it = head.quoted ? Commands().end() : Commands().find(head.text);
      if (it == Commands().end()) {
        report(lineNumber, "unknown command '" + head.text + "'");
        continue;
      }
      Args args(line.tokens, 1);
      // The inner try exists for the usage text, which needs the command found above; the outer
      // one catches tokenizer errors, raised before any command is known.
      try {
        ScriptAction action = it->second.parse(args, line, pointers, lineNumber);
        script.steps.push_back({lineNumber, line.text, head.text, std::move(action)});
      } catch (const LineFault& f) {
        report(lineNumber, f.message + " (usage: " + it->second.usage + ")");
      }
    } catch (const ScriptSyntaxError& e) {
      report(lineNumber, e.what());
    }
  }
  // With 25 faulty lines, 20 are listed and `unlisted` is 5, so the last issue reads "this line
  // and 4 more".
  if (unlisted > 0)
    issues.push_back({firstUnlisted, "this line and " + std::to_string(unlisted - 1) + " more are faulty too"});
  // A single fault discards the steps already collected, so the caller gets a complete script or
  // none.
  if (!issues.empty()) throw ScriptError(std::move(issues));
  return script;
}

}  // namespace sim
