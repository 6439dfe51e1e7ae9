/*
 * Turns the tracked place into the prefix of an error message and throws the result; parts of the
 * place that are empty are left out.
 */
#include "engine/data/error_place.h"

#include "engine/registry/field_codec.h"

namespace engine {

std::string ErrorPlace::Describe(const std::string& message) const {
  std::string where;
  auto add = [&where](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
  if (!spot_.object.empty()) add("object '" + spot_.object + "'");
  if (!spot_.component.empty()) add("component " + spot_.component);
  if (!spot_.fields.empty()) {
    std::string path;
    // An element name brings its own bracket and so takes no dot: "a", "[0]", "b" give "a[0].b".
    for (const auto& f : spot_.fields) path += (path.empty() || f.front() == '[') ? f : "." + f;
    add("field '" + path + "'");
  }
  return file_ + ": " + (where.empty() ? "" : where + ": ") + message;
}

void ErrorPlace::Fail(const std::string& message) const { throw SceneDataError(Describe(message)); }

}  // namespace engine
