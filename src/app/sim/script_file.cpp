/*
 * Reads a whole script file and parses it, reporting any read or parse failure to err and
 * returning nothing.
 */
#include "app/sim/script_file.h"

#include <fstream>
#include <sstream>
#include <string>

#include "app/sim/script_parser.h"

namespace sim {

std::optional<Script> ReadScriptFile(const std::filesystem::path& file, const char* program,
                                     std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so an empty script still reaches the
  // parser.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    err << program << ": cannot read the script '" << file.string() << "'\n";
    return std::nullopt;
  }
  try {
    return ParseScript(text.str());
  } catch (const ScriptError& e) {
    // Prints all faults at once, such as "walk.txt:12: message".
    for (const ScriptIssue& issue : e.issues())
      err << file.string() << ":" << issue.line << ": " << issue.message << "\n";
    return std::nullopt;
  }
}

}  // namespace sim
