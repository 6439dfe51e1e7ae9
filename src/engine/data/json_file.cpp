#include "engine/data/json_file.h"

#include <cmath>
#include <fstream>

#include "engine/data/data_limits.h"
#include "engine/data/data_value.h"

namespace engine {

namespace {

// The parser's own message carries its exception id and a position counted its own way; we keep only
// the reason and count lines and columns from the text.
std::string ParserReason(const std::string& what) {
  std::size_t at = what.find("column ");
  std::size_t colon = what.find(": ", at == std::string::npos ? 0 : at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// "<file>: bad JSON at line L, column C: <reason>", for the character at `offset` (one past the end at
// the end of the text).
std::string PlacedMessage(const std::string& text, std::size_t offset, const std::string& file,
                          const std::string& reason) {
  std::size_t stop = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < stop; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return file + ": bad JSON at line " + std::to_string(line) + ", column " + std::to_string(stop - lineStart + 1) +
         ": " + reason;
}

// The library reading the text as a stream of events, building nothing: it finds the syntax error and
// names it, at no cost in memory or stack whatever the text holds.
class SyntaxCheck : public nlohmann::json_sax<Json> {
 public:
  SyntaxCheck(const std::string& text, const std::string& file) : text_(text), file_(file) {}
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    // A number too large for a double is refused outside the syntax errors, with no position.
    if (dynamic_cast<const Json::out_of_range*>(&e)) {
      const std::string what = e.what();
      const std::size_t close = what.find("] ");
      throw SceneDataError(file_ + ": bad JSON: " + (close == std::string::npos ? what : what.substr(close + 2)));
    }
    // `position` is the 1-based offset of the character the parser stopped at (one past the end at EOF).
    throw SceneDataError(PlacedMessage(text_, position > 0 ? position - 1 : 0, file_, ParserReason(e.what())));
  }

 private:
  const std::string& text_;
  const std::string& file_;
};

}  // namespace

void ThrowDataSyntaxError(const std::string& text, std::size_t offset, const std::string& file) {
  SyntaxCheck check(text, file);
  Json::sax_parse(text, &check);
  // The library reads what we refuse only where it takes a NUL byte for the end of the text.
  throw SceneDataError(PlacedMessage(text, offset, file, "unexpected character"));
}

std::string DataErrorAt(const std::string& text, std::size_t offset, const std::string& file,
                        const std::string& reason) {
  return PlacedMessage(text, offset, file, reason);
}

Json ParseDataJson(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw SceneDataError(PlacedMessage(text, e.byte > 0 ? e.byte - 1 : 0, file, ParserReason(e.what())));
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
  // Refused before a byte of it is held.
  const std::streamoff size = in.tellg();
  if (size < 0) throw SceneDataError(file + ": cannot be read");
  if (static_cast<std::uintmax_t>(size) > DataLimits::kMaxFileBytes) throw SceneDataError(TooLarge(file));
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
    throw SceneDataError(file + ": cannot be read");
  return text;
}

Json ReadDataJsonFile(const std::filesystem::path& path, const std::string& file) {
  // The scene data parser's rules (repeated keys, limits) hold for every content file.
  return ParseDataDocument(ReadDataText(path, file), file).root().ToJson();
}

std::string TooLarge(const std::string& file) {
  return file + ": larger than " + std::to_string(DataLimits::kMaxFileBytes) + " bytes, the most a data file may hold";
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
