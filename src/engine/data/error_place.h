#pragma once
// Where a reader of scene data is (file, object, component, field), so that every error it raises names
// the place of the fault: content/scenes/map1.json: object 'Managers/Orders', component OrderController,
// field '_orders[0]._winMoney': expected an integer, found "x".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ErrorPlace {
 public:
  /// The place inside the file, kept by readers that report a fault later (a deferred reference).
  struct Spot {
    std::string object;
    std::string component;
    std::vector<std::string> fields;
  };

  /// `file`: the label every message starts with ("content/scenes/map1.json").
  explicit ErrorPlace(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  /// The object being read as a path of names ("Root/Child"); empty when outside any object.
  void SetObject(std::string_view path) { spot_.object.assign(path); }
  /// The type of the component being read; empty when outside any component.
  void SetComponent(std::string_view type) { spot_.component.assign(type); }
  /// Field names nest with '.', array elements ("[2]") attach to the field before them.
  void PushField(std::string_view name) { spot_.fields.emplace_back(name); }
  void PopField() {
    if (!spot_.fields.empty()) spot_.fields.pop_back();
  }
  const Spot& spot() const { return spot_; }
  void SetSpot(Spot spot) { spot_ = std::move(spot); }

  /// The message with the place in front of it.
  std::string Describe(const std::string& message) const;
  /// Throws SceneDataError with the described message.
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  std::string file_;
  Spot spot_;
};

}  // namespace engine
