#pragma once
// Reads scene files and template files into objects. A scene file is {"objects": [object, ...]}, a
// template file {"object": object}; docs/SCENE_FORMAT.md describes both. Every fault throws
// SceneDataError naming the file, the object path and the field.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/data_value.h"
#include "engine/registry/field_codec.h"

namespace engine {

class World;
class Scene;
class Object;

/// Objects nest at most this deep in one file (roots are depth 1).
inline constexpr int kMaxObjectDepth = 64;

/// Reads a scene document into `scene`, which must not be live yet: its objects come alive when the
/// scene is brought alive. `file` labels error messages. Types, layers and templates come from `world`.
void ReadScene(World& world, const DataValue& doc, const std::string& file, Scene& scene);
/// The same from the JSON library's document (the tests build scenes so).
void ReadScene(World& world, const Json& doc, const std::string& file, Scene& scene);
void ReadSceneFile(World& world, const std::filesystem::path& path, const std::string& file, Scene& scene);

/// Reads a template document: its root, owned by the caller, in no scene, never alive.
std::unique_ptr<Object> ReadTemplate(World& world, const DataValue& doc, const std::string& file);
std::unique_ptr<Object> ReadTemplate(World& world, const Json& doc, const std::string& file);
std::unique_ptr<Object> ReadTemplateFile(World& world, const std::filesystem::path& path,
                                         const std::string& file);

}  // namespace engine
