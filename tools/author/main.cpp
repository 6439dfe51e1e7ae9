// wirefield-author: builds the map scene files from their descriptions under content/maps, checks the
// shipped maps, and plots them from above.
//
//   wirefield-author build [--content DIR] [MAP...]   write content/scenes/MAP.json from
//   content/maps/MAP.json wirefield-author check [--content DIR] [MAP...]   validate the shipped maps; exit 1
//   on any fault wirefield-author plot  [--content DIR] [--out DIR] [MAP...]   write MAP.png top-down
//   pictures
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "map_check.h"
#include "map_plot.h"
#include "scene_writer.h"

namespace {

int Usage() {
  std::cerr << "usage: wirefield-author build|check|plot [--content DIR] [--out DIR] [MAP...]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  author::ContentPaths paths{WF_DEFAULT_CONTENT_DIR};
  std::filesystem::path outDir =
      std::filesystem::path(WF_DEFAULT_CONTENT_DIR).parent_path() / "docs/images/levels";
  std::vector<std::string> maps;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--content" || a == "--out") && i + 1 < argc) {
      (a == "--content" ? paths.contentDir : outDir) = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      maps.push_back(a);
    }
  }
  if (maps.empty()) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(paths.contentDir / "maps", ec))
      if (e.is_regular_file() && e.path().extension() == ".json") maps.push_back(e.path().stem().string());
    std::sort(maps.begin(), maps.end());
    if (maps.empty()) {
      std::cerr << (paths.contentDir / "maps").string() << ": no map descriptions\n";
      return 1;
    }
  }

  int faults = 0;
  for (const std::string& name : maps) {
    const std::filesystem::path descPath = paths.contentDir / "maps" / (name + ".json");
    try {
      author::MapDescription d = author::ReadDescription(descPath.string(), paths.Label(descPath));
      if (command == "build") {
        const std::filesystem::path out = paths.ScenePath(d);
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << author::SceneText(author::BuildScene(d, paths.PiecesDir()));
        if (!file.flush()) throw author::AuthorError(out.string() + ": cannot be written");
        std::cout << "wrote " << paths.Label(out) << "\n";
      } else if (command == "check") {
        std::vector<std::string> found = author::CheckMap(d, paths);
        for (const std::string& f : found) std::cerr << f << "\n";
        faults += static_cast<int>(found.size());
        if (found.empty()) std::cout << name << ": ok\n";
      } else if (command == "plot") {
        std::filesystem::create_directories(outDir);
        const std::string out = (outDir / (name + ".png")).string();
        if (!author::WritePng(author::PlotMap(d), out))
          throw author::AuthorError(out + ": cannot be written");
        std::cout << "wrote " << out << "\n";
      } else {
        return Usage();
      }
    } catch (const author::AuthorError& e) {
      std::cerr << e.what() << "\n";
      ++faults;
    }
  }
  return faults == 0 ? 0 : 1;
}
