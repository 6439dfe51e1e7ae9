#pragma once
// Object templates: loaded once from content/templates, never alive themselves, copied under a parent.
#include <map>
#include <memory>
#include <string>

namespace engine {

class World;
class Object;
class Transform;

class TemplateLibrary {
 public:
  explicit TemplateLibrary(World& world);
  ~TemplateLibrary();

  /// The template of that name ("yellow_pole" for content/templates/yellow_pole.json), read on first
  /// use. Throws SceneDataError when it is missing or bad.
  Object& Get(const std::string& name);
  /// Copies an object (a template or a live object) with its registered fields under `parent`;
  /// references inside the copy point at the copy, those outside are kept. The copy comes alive if
  /// `parent` is live and active.
  Object* Instantiate(const Object& original, Transform* parent);

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
