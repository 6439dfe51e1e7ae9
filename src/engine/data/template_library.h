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
  /// use and kept until the world ends; owned by the library, in no scene. Throws SceneDataError when
  /// it is missing or bad.
  Object& Get(const std::string& name);
  /// As Get, but null when the template file does not exist; still throws when it exists but is bad.
  Object* TryGet(const std::string& name);
  /// True while that template's file is being read (a template that contains itself).
  bool IsLoading(const std::string& name) const;
  /// Template names are letters, digits, '_' and '-': a name never leads out of content/templates.
  static bool IsValidName(const std::string& name);
  /// "content/templates/NAME.json", as error messages name the file.
  std::string FileLabel(const std::string& name) const;

  /// Copies an object (a template or a live object) with its registered fields under `parent`;
  /// references inside the copy point at the copy, those outside are kept. The copy keeps the
  /// original's name, layer, local placement and active flags. A null `parent` makes the copy a root of
  /// the active scene. The copy comes alive (Awake, OnEnable; hierarchy order) if it lands in a live
  /// scene and is active in the hierarchy there. Null, and nothing made, when the original or the
  /// parent is destroyed, or when `parent` is null and no scene is active. The copy belongs to its
  /// parent (or scene).
  Object* Instantiate(const Object& original, Transform* parent);
  /// The same copy, placed nowhere: owned by the caller, in no scene, never alive by itself.
  std::unique_ptr<Object> Copy(const Object& original);

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
