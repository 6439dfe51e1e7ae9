#pragma once
// Runs of the built wirefield-sim on the shipped content, each its own process (a new run of the game),
// sharing a data folder between runs as a phone keeps its data between two starts of the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace save_scenario {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// A fresh folder for one test, removed at the end.
class Scratch {
 public:
  Scratch() { fs::create_directories(data()); }

  const fs::path& dir() const { return folder_.path(); }
  /// The data folder every run of this test shares.
  fs::path data() const { return dir() / "data"; }

 private:
  engine::testing::TempFolder folder_;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The save file of the data folder as JSON; null when there is none.
inline Json SaveFile(const Scratch& scratch) {
  const fs::path file = scratch.data() / "sd.json";
  return fs::exists(file) ? Json::parse(ReadFile(file)) : Json(nullptr);
}

struct SimRun {
  int code = -1;
  std::string err;
  std::vector<Json> trace;
  Json state;

  /// The trace records of one kind and name, in order.
  std::vector<Json> Named(const std::string& kind, const std::string& name) const {
    std::vector<Json> out;
    for (const auto& r : trace)
      if (r["kind"] == kind && r["name"] == name) out.push_back(r);
    return out;
  }
  /// Index in the trace of the first record of that kind and name at or after `from`; -1 when none.
  long IndexOf(const std::string& kind, const std::string& name, long from = 0) const {
    for (std::size_t i = static_cast<std::size_t>(from); i < trace.size(); ++i)
      if (trace[i]["kind"] == kind && trace[i]["name"] == name) return static_cast<long>(i);
    return -1;
  }
  /// Index in the trace of the last record of that kind and name; -1 when none.
  long LastIndexOf(const std::string& kind, const std::string& name) const {
    for (std::size_t i = trace.size(); i-- > 0;)
      if (trace[i]["kind"] == kind && trace[i]["name"] == name) return static_cast<long>(i);
    return -1;
  }
  /// Trace indices of the writes of the save file itself (not its backup).
  std::vector<long> SaveWrites() const {
    std::vector<long> out;
    for (std::size_t i = 0; i < trace.size(); ++i)
      if (trace[i]["kind"] == "file" && trace[i]["name"] == "write" && trace[i]["data_name"] == "sd.json")
        out.push_back(static_cast<long>(i));
    return out;
  }
};

/// Runs `script` (named `name` in messages) with the shared data folder; the final state dump and the
/// trace are read back.
/// `content`, when given, is the content folder the run reads instead of the shipped one; `flags` go on
/// the command line after the others.
inline SimRun RunGame(const Scratch& scratch, const std::string& name, const std::string& script,
                      const fs::path& content = {}, const std::string& flags = "") {
  const fs::path scriptFile = scratch.dir() / (name + ".script");
  const fs::path trace = scratch.dir() / (name + ".trace");
  const fs::path state = scratch.dir() / (name + ".state");
  const fs::path err = scratch.dir() / (name + ".err");
  std::ofstream(scriptFile) << script;
  auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
  const std::string contentFlag = content.empty() ? "" : " --content " + quoted(content);
  const std::string command = quoted(WF_SIM_PATH) + contentFlag + " --data-dir " + quoted(scratch.data()) +
                              " --script " + quoted(scriptFile) + " --trace " + quoted(trace) + " --state " +
                              quoted(state) + (flags.empty() ? "" : " " + flags) + " 2> " + quoted(err);
  SimRun run;
  const int status = std::system(command.c_str());
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(err);
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) run.trace.push_back(Json::parse(line));
  if (fs::exists(state)) run.state = Json::parse(ReadFile(state));
  return run;
}

/// The component of `type` on the object at `path` ("Managers/OrderController") of map `map` in the
/// shipped content; null when there is none.
inline Json MapComponent(int map, const std::string& path, const std::string& type) {
  const Json scene =
      Json::parse(ReadFile(fs::path(WF_CONTENT_DIR) / "scenes" / ("map" + std::to_string(map) + ".json")));
  const Json* objects = &scene["objects"];
  const Json* found = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, slash - start);
    found = nullptr;
    for (const auto& o : *objects)
      if (o.value("name", "") == name) found = &o;
    if (!found) return nullptr;
    static const Json kNone = Json::array();
    objects = found->contains("children") ? &(*found)["children"] : &kNone;
    start = slash + 1;
  }
  for (const auto& c : found->value("components", Json::array()))
    if (c["type"] == type) return c;
  return nullptr;
}

/// The number of orders of map `map`, as its scene says.
inline int OrderCount(int map) {
  return static_cast<int>(MapComponent(map, "Managers/OrderController", "OrderController")["_orders"].size());
}

/// `text` with each `$NAME` of `values` replaced.
inline std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, value] : values)
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  return text;
}

/// A save file written by hand into the data folder, as a player's earlier runs would have left it.
inline void PutSaveFile(const Scratch& scratch, const Json& record) {
  std::ofstream(scratch.data() / "sd.json", std::ios::binary) << record.dump();
}

}  // namespace save_scenario
