/*
 * Cuts one script line into words in two passes. The first removes the comment and refuses an
 * unclosed quote, the second splits the trimmed rest, so it can rely on balanced quotes. Both must
 * agree on which quotes are escaped.
 */
#include "app/sim/script_tokenizer.h"

namespace sim {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view WithoutComment(std::string_view line) {
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Skips the escaped character, so that \" does not end the quoted text.
    if (inQuotes && c == '\\' && i + 1 < line.size()) {
      ++i;
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == '#' && !inQuotes) {
      return line.substr(0, i);
    }
  }
  if (inQuotes) throw ScriptSyntaxError("unterminated quoted text");
  return line;
}

std::string_view Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

ScriptLine TokenizeScriptLine(std::string_view line) {
  ScriptLine out;
  out.text = std::string(Trim(WithoutComment(line)));
  const std::string& s = out.text;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i >= s.size()) break;
    ScriptToken token;
    token.offset = i;
    bool inQuotes = false;
    // Quotes may open inside a word: a"b c"d becomes the single word "ab cd". An empty pair ""
    // still yields a token, with empty text.
    while (i < s.size() && (inQuotes || !IsBlank(s[i]))) {
      char c = s[i];
      if (c == '"') {
        inQuotes = !inQuotes;
        token.quoted = true;
      } else if (inQuotes && c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
        token.text += s[++i];
      } else {
        token.text += c;
      }
      ++i;
    }
    out.tokens.push_back(std::move(token));
  }
  return out;
}

}  // namespace sim
