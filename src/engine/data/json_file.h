#pragma once
// Reading the JSON files of the content folder; every failure names the file (and the line of a
// syntax error).
#include <filesystem>
#include <string>

#include "engine/registry/field_codec.h"

namespace engine {

/// Parses scene data text. A syntax error throws SceneDataError
/// "<file>: bad JSON at line L, column C: <what the parser expected>"; lines and columns count from 1.
Json ParseDataJson(const std::string& text, const std::string& file);
/// The whole text of a file; a missing or unreadable file throws SceneDataError naming `file`.
std::string ReadDataText(const std::filesystem::path& path, const std::string& file);
/// Reads and parses a whole file; a missing or unreadable file throws SceneDataError naming `file`.
Json ReadDataJsonFile(const std::filesystem::path& path, const std::string& file);
/// The label of a content file in messages: the content folder's own name, then the path inside it
/// ("content/scenes/map1.json").
std::string ContentLabel(const std::filesystem::path& contentDir, const std::string& relative);
/// A path that stays inside the folder it is relative to: not empty, not absolute, no "..".
bool IsInsideRelativePath(const std::string& relative);

}  // namespace engine
