#pragma once
// A loaded scene: a list of root objects with a scene index.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class World;

/// A value that names a loaded scene; it reads as no scene (index -1) once that scene is gone.
struct SceneRef {
  std::uint64_t serial = 0;
  int buildIndex = -1;
  bool operator==(const SceneRef&) const = default;
};

class Scene {
 public:
  Scene(World& world, int buildIndex, std::string name, std::uint64_t serial);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The world it belongs to (scene builders reach the registry and templates through it).
  World& world() const { return world_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  SceneRef ref() const { return {serial_, buildIndex_}; }
  /// Its objects are alive: they run their steps and answer look-ups.
  bool isLive() const { return live_; }

  Object* CreateRoot(std::string name);
  void AdoptRoot(std::unique_ptr<Object> root);
  std::unique_ptr<Object> ReleaseRoot(Object* root);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  /// "Root/Child" path of object names; null when there is none.
  Object* Find(const std::string& path) const;

 private:
  friend class World;
  friend class SceneManager;
  World& world_;
  int buildIndex_;
  std::string name_;
  std::uint64_t serial_;
  bool live_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

/// A scene in the trace: its name.
nlohmann::json TraceValue(const Scene& scene);

}  // namespace engine
