#pragma once
// The content folder as a whole: the scene list and named layers of content/scenes.json, and the
// builder that reads a scene file into a new scene.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/scene/scene_manager.h"
#include "engine/world.h"

namespace engine {

class ComponentRegistry;

/// The most scenes a scene list may name; a scene index is always below it.
inline constexpr int kMaxSceneCount = 1000;

struct ContentPack {
  /// The content folder; scene files and templates are found under it.
  std::filesystem::path contentDir;
  /// Scene files relative to the content folder, in scene-index order; index 0 is the start scene.
  std::vector<std::string> sceneList;
  /// After the last scene, play goes on from this scene index ("loopFrom"; the first after the start
  /// scene when the list names none).
  int loopStart = 1;
  /// The named physics layers of the content.
  LayerTable layers;
  /// Reads the scene file `name` (relative to the content folder) into a scene that is not yet live,
  /// through that scene's world (its registry, layers and templates). Throws SceneDataError.
  SceneBuilder sceneBuilder;
};

/// Reads content/scenes.json; every scene file it lists must exist. Throws SceneDataError.
ContentPack LoadContentPack(const std::filesystem::path& contentDir);

/// A world configuration that runs the pack: its scenes, layers and content folder, the given types
/// (null: only the engine's own; not owned, must outlive the world), data folder and random seed.
WorldConfig MakeWorldConfig(const ContentPack& pack, const ComponentRegistry* registry,
                            std::filesystem::path dataDir, std::uint64_t seed);

}  // namespace engine
