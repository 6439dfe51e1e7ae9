/*
 * Converts a recorded play to and from JSON and fingerprints the content folder it ran on. Reading
 * goes from a size limit through the JSON parser to checks of each field's presence, type and
 * range, stopping at the first fault. Writer and parser must agree on keys, types and version, so
 * a change to one needs the same change in the other.
 */
#include "app/sim/play_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace sim {
namespace {

constexpr const char* kFormat = "wirefield-play";
constexpr int kVersion = 1;

using Json = nlohmann::ordered_json;

// Takes the type test as a pointer to a Json method, so one helper serves all required fields; the
// wording in what completes both messages. The result refers into j and is valid only as long as j
// is.
const Json& Member(const Json& j, const char* key, bool (Json::*is)() const noexcept, const char* what) {
  const auto it = j.find(key);
  if (it == j.end()) throw PlayFileError(std::string("no '") + key + "' (" + what + ")");
  if (!((*it).*is)()) throw PlayFileError(std::string("'") + key + "' is not " + what);
  return *it;
}

// Takes the running hash and returns it advanced, so several strings can be chained. The unsigned
// char keeps bytes above 127 from being sign-extended, and the multiplication wraps at 64 bits.
std::uint64_t Fnv(std::uint64_t h, const std::string& bytes) {
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

}  // namespace

std::string WritePlayFile(const PlayFile& play) {
  Json j;
  j["format"] = kFormat;
  j["version"] = kVersion;
  j["content"] = play.contentVersion;
  j["seed"] = play.seed;
  j["frameTime"] = play.frameTime;
  j["screen"] = {{"width", play.screenWidth}, {"height", play.screenHeight}, {"pixelRatio", play.pixelRatio}};
  // Null is written out instead of leaving the key away, because the parser refuses a file without
  // it.
  j["startSave"] = play.startSave ? Json(*play.startSave) : Json(nullptr);
  j["script"] = play.script;
  if (play.end)
    j["end"] = {{"hash", play.end->hash}, {"scene", play.end->scene}, {"money", play.end->money},
                {"frames", play.end->frames}};
  else
    j["end"] = nullptr;
  // The replace handler swaps invalid UTF-8 for the replacement character; the default one would
  // throw, and the play would not be written at all.
  return j.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

PlayFile ParsePlayFile(const std::string& text) {
  Json j;
  try {
    j = Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw PlayFileError(std::string("not JSON: ") + e.what());
  }
  if (!j.is_object()) throw PlayFileError("not a play file (no object)");
  if (j.value("format", "") != kFormat) throw PlayFileError("not a play file ('format' is not \"wirefield-play\")");
  // Checked ahead of the other fields, so a file of another version is reported as that and not as
  // one with a missing field.
  const Json& version = Member(j, "version", &Json::is_number_unsigned, "a version number");
  if (version.get<std::uint64_t>() != kVersion)
    throw PlayFileError("a play file of version " + version.dump() + "; this runner reads version 1");
  PlayFile p;
  p.contentVersion = Member(j, "content", &Json::is_string, "the content version").get<std::string>();
  p.seed = Member(j, "seed", &Json::is_number_unsigned, "a seed from 0 to 2^64-1").get<std::uint64_t>();
  p.frameTime = Member(j, "frameTime", &Json::is_number, "seconds per frame").get<double>();
  if (!(p.frameTime > 0.0 && p.frameTime <= 1.0)) throw PlayFileError("'frameTime' is not above 0 and at most 1 s");
  const Json& screen = Member(j, "screen", &Json::is_object, "the screen");
  const auto w = Member(screen, "width", &Json::is_number_unsigned, "a width in pixels").get<std::uint64_t>();
  const auto h = Member(screen, "height", &Json::is_number_unsigned, "a height in pixels").get<std::uint64_t>();
  const double r = Member(screen, "pixelRatio", &Json::is_number, "a pixel ratio").get<double>();
  // Limits are tested on the 64-bit values before the casts to int below; a width of 4294968016
  // would otherwise wrap to 720 and pass.
  if (w < 1 || h < 1 || w > 16384 || h > 16384 || !(r > 0.0 && r <= 4.0))
    throw PlayFileError("the screen is not 1 to 16384 pixels each way with a pixel ratio above 0 and at most 4");
  p.screenWidth = static_cast<int>(w);
  p.screenHeight = static_cast<int>(h);
  p.pixelRatio = static_cast<float>(r);
  const auto save = j.find("startSave");
  if (save == j.end() || !(save->is_null() || save->is_string()))
    throw PlayFileError("'startSave' is neither the save file's text nor null");
  if (save->is_string()) p.startSave = save->get<std::string>();
  p.script = Member(j, "script", &Json::is_string, "the script's text").get<std::string>();
  const auto end = j.find("end");
  // Unlike startSave, the end may be missing or null alike; p.end then stays empty, which marks an
  // unfinished play.
  if (end != j.end() && !end->is_null()) {
    if (!end->is_object()) throw PlayFileError("'end' is not an object");
    PlayEnd e;
    e.hash = Member(*end, "hash", &Json::is_string, "the final state's hash").get<std::string>();
    e.scene = Member(*end, "scene", &Json::is_number_integer, "a scene index").get<int>();
    e.money = Member(*end, "money", &Json::is_number_integer, "money").get<std::int64_t>();
    e.frames = Member(*end, "frames", &Json::is_number_integer, "a frame count").get<std::int64_t>();
    p.end = e;
  }
  return p;
}

PlayFile ReadPlayFile(const std::filesystem::path& file) {
  std::error_code ec;
  // Asking for the size first refuses a huge file before any of it is in memory. The error code
  // form turns a missing file into the PlayFileError below instead of a filesystem exception.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw PlayFileError("cannot be read");
  if (size > kMaxPlayFileBytes) throw PlayFileError("larger than a play file can be (16 MB)");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file whose size could be read but which could not be opened.
  if (!in && !in.eof()) throw PlayFileError("cannot be read");
  return ParsePlayFile(text.str());
}

std::string ContentVersion(const std::filesystem::path& contentDir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files{contentDir / "scenes.json"};
  for (const char* dir : {"scenes", "templates"}) {
    std::error_code ec;
    // A missing folder sets the error code and ends the loop, adding no files.
    for (auto it = fs::recursive_directory_iterator(contentDir / dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
      if (it->is_regular_file()) files.push_back(it->path());
  }
  // Directory order is unspecified, so the paths are sorted to give equal folders equal hashes;
  // the scene list stays first.
  std::sort(files.begin() + 1, files.end());
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const fs::path& f : files) {
    // The name is taken relative to the content folder and with forward slashes, so the hash does
    // not depend on where the folder lies.
    h = Fnv(h, f.lexically_relative(contentDir).generic_string());
    std::ifstream in(f, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A zero byte closes the name and another the contents, so bytes cannot shift between them
    // unnoticed: file "ab" holding "c" differs from file "a" holding "bc".
    h = Fnv(h, std::string(1, '\0') + bytes.str() + std::string(1, '\0'));
  }
  // Sixteen digits and the terminating zero; the format pads with leading zeros, so the length is
  // fixed.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace sim
