#include "game/persistence/save_text_parser.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/persistence/save_limits.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Builds the tree from the parser's events. Containers are entered depth first, so a pointer to the
// innermost open container stays valid until it is closed.
class TreeBuilder {
 public:
  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(Json::number_float_t, const std::string& text) {
    // Through double first, a shortest float text can round to the neighbouring float. The program
    // never changes the C locale, so strtof reads the same decimal point the lexer saw.
    return Put(Json(static_cast<double>(std::strtof(text.c_str(), nullptr))));
  }
  bool string(std::string& value) { return Put(Json(std::move(value))); }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(std::string& name) {
    if (open_.back().json->contains(name)) return false;
    key_ = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

  Json Take() { return std::move(root_); }

 private:
  struct Container {
    Json* json;
    std::size_t entries;
  };

  // Places a value in the innermost open container (or as the root); null when a limit is passed.
  Json* Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Container& parent = open_.back();
    if (++parent.entries > SaveLimits::kMaxEntries) return nullptr;
    if (parent.json->is_array()) {
      parent.json->push_back(std::move(value));
      return &parent.json->back();
    }
    Json& slot = (*parent.json)[key_];
    slot = std::move(value);
    return &slot;
  }
  bool Put(Json value) { return Place(std::move(value)) != nullptr; }
  bool Open(Json container) {
    if (open_.size() >= static_cast<std::size_t>(SaveLimits::kMaxDepth)) return false;
    Json* placed = Place(std::move(container));
    if (!placed) return false;
    open_.push_back({placed, 0});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Container> open_;
  std::string key_;
};

}  // namespace

std::optional<nlohmann::json> SaveTextParser::Parse(std::string_view text) {
  // The lexer takes a NUL byte for the end of the text, so a file ending in zeros (as a lost write can
  // leave) would pass for its prefix; no file we write holds one.
  if (text.size() > SaveLimits::kMaxFileBytes || text.find('\0') != std::string_view::npos)
    return std::nullopt;
  TreeBuilder builder;
  if (!Json::sax_parse(text, &builder, Json::input_format_t::json, /*strict=*/true)) return std::nullopt;
  return builder.Take();
}

}  // namespace game
