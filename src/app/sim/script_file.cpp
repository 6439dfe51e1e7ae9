#include "app/sim/script_file.h"

#include <fstream>
#include <string>

#include "app/sim/script_parser.h"

namespace sim {

std::optional<Script> ReadScriptFile(const std::filesystem::path& file, const char* program,
                                     std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  // Read up to one byte past the limit, which is enough for the parser to refuse a longer file: such a
  // file is never held whole.
  std::string text;
  char chunk[1 << 16];
  while (in && text.size() <= kMaxScriptBytes) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad() || (!in && !in.eof())) {
    err << program << ": cannot read the script '" << file.string() << "'\n";
    return std::nullopt;
  }
  try {
    return ParseScript(text);
  } catch (const ScriptError& e) {
    for (const ScriptIssue& issue : e.issues())
      err << file.string() << ":" << issue.line << ": " << issue.message << "\n";
    return std::nullopt;
  }
}

}  // namespace sim
