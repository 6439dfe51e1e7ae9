#include "engine/data/error_place.h"

#include "engine/registry/field_codec.h"

namespace engine {

std::string ErrorPlace::Describe(const std::string& message) const {
  std::string where;
  auto add = [&where](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
  if (!object_.empty()) add("object '" + object_ + "'");
  if (!component_.empty()) add("component " + component_);
  if (!fields_.empty()) {
    std::string path;
    for (const auto& f : fields_) path += (path.empty() || f.front() == '[') ? f : "." + f;
    add("field '" + path + "'");
  }
  return file_ + ": " + (where.empty() ? "" : where + ": ") + message;
}

void ErrorPlace::Fail(const std::string& message) const { throw SceneDataError(Describe(message)); }

}  // namespace engine
