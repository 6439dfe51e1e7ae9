#pragma once
// Runs wirefield-sim in the test's process on fixture content, with two probe component types that
// make clicks and pointer input visible in the trace.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sim::testing {

struct SimResult {
  int code = 0;
  std::string out;  ///< standard output: the trace unless --trace names a file
  std::string err;
};

/// The fixture content folder (a start scene with a button, a field scene with a camera).
std::string FixtureContent();
std::string BrokenContent();

/// A data folder of this test process.
std::string TestDataDir();
/// A new file in the test's temporary folder holding `text`; its path.
std::string WriteTempFile(const std::string& name, const std::string& text);
std::string ReadWholeFile(const std::string& path);

/// Runs with `args` after the program name; with a script, "--script FILE" is added.
SimResult RunSimWith(std::vector<std::string> args, const std::optional<std::string>& script = std::nullopt);
/// Runs the fixture content with a script and the given extra flags.
SimResult RunFixture(const std::string& script, std::vector<std::string> extra = {});

/// The records of a JSON-lines trace.
std::vector<nlohmann::json> TraceRecords(const std::string& trace);
/// The records of one kind and name.
std::vector<nlohmann::json> RecordsNamed(const std::vector<nlohmann::json>& records, const std::string& kind,
                                         const std::string& name);

}  // namespace sim::testing
