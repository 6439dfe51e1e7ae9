#include "engine/data/json_file.h"

#include <fstream>

namespace engine {

namespace {

// The parser's own message carries its exception id and a position counted its own way; we keep only
// the reason and count lines and columns from the text.
std::string ParserReason(const std::string& what) {
  std::size_t at = what.find("column ");
  std::size_t colon = what.find(": ", at == std::string::npos ? 0 : at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

Json ParseDataJson(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // `byte` is the 1-based offset of the character the parser stopped at (one past the end at EOF).
    std::size_t stop = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < stop; ++i)
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    std::size_t column = stop - lineStart + 1;
    throw SceneDataError(file + ": bad JSON at line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + ParserReason(e.what()));
  } catch (const Json::exception& e) {
    // A number too large for a double is refused outside the syntax errors, with no position.
    std::string what = e.what();
    std::size_t close = what.find("] ");
    throw SceneDataError(file +
                         ": bad JSON: " + (close == std::string::npos ? what : what.substr(close + 2)));
  }
}

std::string ReadDataText(const std::filesystem::path& path, const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw SceneDataError(file + ": no such file");
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw SceneDataError(file + ": cannot be read");
  std::string text(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
    throw SceneDataError(file + ": cannot be read");
  return text;
}

Json ReadDataJsonFile(const std::filesystem::path& path, const std::string& file) {
  return ParseDataJson(ReadDataText(path, file), file);
}

std::string ContentLabel(const std::filesystem::path& contentDir, const std::string& relative) {
  std::filesystem::path dir = contentDir.lexically_normal();
  if (!dir.empty() && !dir.has_filename()) dir = dir.parent_path();
  std::string name = dir.filename().string();
  return name.empty() ? relative : name + "/" + relative;
}

bool IsInsideRelativePath(const std::string& relative) {
  if (relative.empty()) return false;
  std::filesystem::path p(relative);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return relative.find('\0') == std::string::npos;
}

}  // namespace engine
