#pragma once
// Splits one script line into words: blanks separate words, double quotes keep blanks and '#' inside a
// word, '#' outside quotes starts a comment.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct ScriptToken {
  std::string text;        ///< the word with its quotes removed and escapes applied
  std::size_t offset = 0;  ///< where the word starts in ScriptLine::text
  bool quoted = false;     ///< some of it was quoted (so it is never a keyword)
};

struct ScriptLine {
  std::string text;  ///< the line without its comment, trimmed
  std::vector<ScriptToken> tokens;
};

/// A line that cannot be split (an unterminated quote).
class ScriptSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Inside quotes, \" is a quote and \\ a backslash; any other backslash is kept as it is.
ScriptLine TokenizeScriptLine(std::string_view line);

}  // namespace sim
