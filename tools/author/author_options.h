#pragma once
// wirefield-author's command line.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace author {

struct AuthorCommand {
  std::string command;  ///< build, check or plot
  std::filesystem::path contentDir = WF_DEFAULT_CONTENT_DIR;
  /// Where plot writes its pictures; default: docs/images/levels beside the content folder.
  std::filesystem::path outDir = std::filesystem::path(WF_DEFAULT_CONTENT_DIR).parent_path() / "docs/images/levels";
  bool solve = true;
  /// Maps checked at once, one process each; 0: one per map.
  int jobs = 0;
  /// Map names (content/maps/NAME.json); empty: every map.
  std::vector<std::string> maps;
};

struct ParsedAuthorCommand {
  std::optional<AuthorCommand> command;
  int exitCode = 0;
};

/// Help goes to `out`, errors to `err`; exit code 0 after --help, 2 for a refused line.
ParsedAuthorCommand ParseAuthorCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace author
