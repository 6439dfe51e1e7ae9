/*
 * Turns scenes.json into a checked ContentPack, and a pack into a WorldConfig. LoadContentPack
 * reads the layers, then the scene list, then loopFrom, which is looked up in that list. The
 * readers share one ErrorPlace: they push the field they enter and pop it once it is read, so a
 * failure is reported with the path to the faulty field. Scene files are only checked for
 * existence at this point; their contents are read when sceneBuilder is called.
 */
#include "engine/data/content_pack.h"

#include <map>

#include "engine/data/error_place.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_reader.h"

namespace engine {

namespace {

LayerTable ReadLayers(const Json& layers, ErrorPlace& place) {
  place.PushField("layers");
  if (!layers.is_object())
    place.Fail("expected an object of layer names and numbers, found " + ShownValue(layers));
  LayerTable table;
  // Keyed by number, so that a second name for one layer is caught: after "A": 3, a "B": 3 is not
  // inserted and the message names 'A'.
  std::map<long long, std::string> byNumber;
  bool defaultElsewhere = false;
  for (auto it = layers.begin(); it != layers.end(); ++it) {
    place.PushField(it.key());
    if (it.key().empty()) place.Fail("a layer name is not empty");
    const Json& n = it.value();
    // 3.0 is refused, being a float to the library; an unsigned value too large for long long
    // turns negative in the conversion and fails the range test too.
    if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > 31)
      place.Fail("expected a layer number from 0 to 31, found " + ShownValue(n));
    long long number = n.get<long long>();
    if (auto [at, fresh] = byNumber.emplace(number, it.key()); !fresh)
      place.Fail("layer " + std::to_string(number) + " is already named '" + at->second + "'");
    if (it.key() == "Default" && number != 0) defaultElsewhere = true;
    place.PopField();
  }
  // Layer 0 is called "Default" unless the content names it, or gives that name to another layer.
  if (defaultElsewhere && !byNumber.count(0)) table.Set(0, "");
  for (const auto& [number, name] : byNumber) table.Set(static_cast<int>(number), name);
  place.PopField();
  return table;
}

std::vector<std::string> ReadSceneList(const Json& scenes, const std::filesystem::path& contentDir,
                                       ErrorPlace& place) {
  place.PushField("scenes");
  if (!scenes.is_array() || scenes.empty())
    place.Fail("expected a non-empty array of scene files, found " + ShownValue(scenes));
  if (scenes.size() > static_cast<std::size_t>(kMaxSceneCount))
    place.Fail("more than " + std::to_string(kMaxSceneCount) + " scene files");
  std::vector<std::string> list;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    place.PushField(detail::ElementName(i));
    const Json& s = scenes[i];
    if (!s.is_string()) place.Fail("expected a scene file path, found " + ShownValue(s));
    std::string name = s.get<std::string>();
    if (!IsInsideRelativePath(name))
      place.Fail("a scene file path stays inside the content folder, found " + ShownValue(s));
    // With an error code the query does not throw: a path that cannot be examined counts as a
    // missing file and is reported at its place in the list.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(contentDir / name, ec))
      place.Fail("no scene file " + ContentLabel(contentDir, name));
    list.push_back(std::move(name));
    place.PopField();
  }
  place.PopField();
  return list;
}

// The scene the game returns to after the last one: any listed scene but the start scene.
int ReadLoopStart(const Json& from, const std::vector<std::string>& list, ErrorPlace& place) {
  place.PushField("loopFrom");
  // Starting at 1 leaves out the start scene, and a value that is not a string skips the loop. In
  // a list a, b, a the name a gives index 2.
  for (std::size_t i = 1; from.is_string() && i < list.size(); ++i)
    if (list[i] == from.get<std::string>()) {
      place.PopField();
      return static_cast<int>(i);
    }
  place.Fail("expected a scene file of the list after the first, found " + ShownValue(from));
}

}  // namespace

ContentPack LoadContentPack(const std::filesystem::path& contentDir) {
  ErrorPlace place(ContentLabel(contentDir, "scenes.json"));
  Json doc = ReadDataJsonFile(contentDir / "scenes.json", place.file());
  if (!doc.is_object()) place.Fail("expected {\"layers\": {...}, \"scenes\": [...]}, found " + ShownValue(doc));
  // A misspelt optional field would otherwise be ignored without a word, so an unknown one is an
  // error.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "layers" && it.key() != "scenes" && it.key() != "loopFrom") {
      place.PushField(it.key());
      place.Fail("unknown field");
    }
  ContentPack pack;
  pack.contentDir = contentDir;
  if (auto it = doc.find("layers"); it != doc.end()) pack.layers = ReadLayers(*it, place);
  auto scenes = doc.find("scenes");
  if (scenes == doc.end()) place.Fail("missing \"scenes\"");
  pack.sceneList = ReadSceneList(*scenes, contentDir, place);
  // Comes after the scene list, which it needs to turn the name into an index.
  if (auto it = doc.find("loopFrom"); it != doc.end()) pack.loopStart = ReadLoopStart(*it, pack.sceneList, place);
  // The folder is captured by value, so the builder still works after the pack is gone. The scene
  // index is ignored: the name alone picks the file.
  pack.sceneBuilder = [contentDir](int, const std::string& name, Scene& scene) {
    // Names normally come from the checked list, but the builder is public: it never leaves the folder.
    if (!IsInsideRelativePath(name))
      throw SceneDataError(ContentLabel(contentDir, name) +
                           ": a scene file path stays inside the content folder");
    ReadSceneFile(scene.world(), contentDir / name, ContentLabel(contentDir, name), scene);
  };
  return pack;
}

WorldConfig MakeWorldConfig(const ContentPack& pack, const ComponentRegistry* registry,
                            std::filesystem::path dataDir, std::uint64_t seed) {
  WorldConfig config;
  config.sceneList = pack.sceneList;
  config.loopStart = pack.loopStart;
  config.sceneBuilder = pack.sceneBuilder;
  config.dataDir = std::move(dataDir);
  config.seed = seed;
  config.registry = registry;
  config.contentDir = pack.contentDir;
  config.layers = pack.layers;
  return config;
}

}  // namespace engine
