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
/// For a text that is not JSON: throws SceneDataError with the library's syntax message, placed as
/// ParseDataJson places it; should the library read the text after all, "unexpected character" at
/// `offset`, where our parser stopped. Builds nothing, so any text is checked in bounded memory and stack.
[[noreturn]] void ThrowDataSyntaxError(const std::string& text, std::size_t offset, const std::string& file);
/// "<file>: bad JSON at line L, column C: <reason>" for the byte at `offset` of `text`.
std::string DataErrorAt(const std::string& text, std::size_t offset, const std::string& file,
                        const std::string& reason);
/// "<file>: larger than N bytes, ...": a file beyond DataLimits::kMaxFileBytes.
std::string TooLarge(const std::string& file);
/// The whole text of a file; a missing or unreadable file, or one beyond DataLimits::kMaxFileBytes,
/// throws SceneDataError naming `file`.
std::string ReadDataText(const std::filesystem::path& path, const std::string& file);
/// Reads and parses a whole file as scene data (ParseDataDocument's rules), as the library's document;
/// a missing, unreadable or refused file throws SceneDataError naming `file`.
Json ReadDataJsonFile(const std::filesystem::path& path, const std::string& file);
/// The label of a content file in messages: the content folder's own name, then the path inside it
/// ("content/scenes/map1.json").
std::string ContentLabel(const std::filesystem::path& contentDir, const std::string& relative);
/// A path that stays inside the folder it is relative to: not empty, not absolute, no "..".
bool IsInsideRelativePath(const std::string& relative);

}  // namespace engine
