/*
 * Runs the simulator inside the test process and hands back its exit code and both streams.
 * RunFixture adds the fixture's folders and calls RunSimWith, which writes the script to a file,
 * builds argv and calls RunSim with a hook that registers the two component types. Those types put
 * clicks, pointer events, touches and the wheel into the trace, which tests split with
 * TraceRecords and search with RecordsNamed.
 */
#include "sim_test_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/sim/run_sim.h"
#include "engine/core/event.h"
#include "engine/core/trace.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_handler.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace sim::testing {
namespace {

/// A button target: its "Load" operation loads a scene beside the loaded ones and makes it active.
class SceneSwitch : public engine::Component {
 public:
  int scene = 1;
  // Static, so all instances raise the same event; its text is the name that tests look for in the
  // trace.
  inline static engine::Event<int> Requested{"SceneSwitch.Requested"};

  // The event is raised first, so the trace shows the click before any loading. A second call
  // replaces the operation being watched.
  void Load() {
    Requested.Raise(scene);
    loading_ = world().scenes().LoadSceneAdditiveAsync(scene);
  }

 protected:
  void Update() override {
    if (!loading_ || !loading_->isDone) return;
    // Cleared before the scene is activated, so this happens once per load and not in every later
    // frame.
    loading_.reset();
    if (engine::Scene* s = world().scenes().GetSceneByBuildIndex(scene))
      world().scenes().SetActiveScene(s->ref());
  }

 private:
  std::shared_ptr<const engine::AsyncOperation> loading_;
};

/// Records the pointer events it receives and, every frame, the touches and the wheel.
class InputProbe : public engine::Component, public engine::IPointerHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override { Record("down", e); }
  void OnBeginDrag(const engine::PointerEvent& e) override { Record("beginDrag", e); }
  void OnDrag(const engine::PointerEvent& e) override { Record("drag", e); }
  void OnPointerUp(const engine::PointerEvent& e) override { Record("up", e); }
  void OnPointerCancel(const engine::PointerEvent& e) override { Record("cancel", e); }

 protected:
  void Update() override {
    auto& input = world().input();
    if (input.touchCount() > 0) {
      nlohmann::json touches = nlohmann::json::array();
      for (int i = 0; i < input.touchCount(); ++i) {
        const auto& t = input.GetTouch(i);
        touches.push_back({{"id", t.id}, {"x", t.position.x}, {"y", t.position.y}});
      }
      engine::trace::Record("probe", "touches", {{"touches", touches}});
    }
    if (input.scrollDelta() != 0.0f) engine::trace::Record("probe", "scroll", {{"dy", input.scrollDelta()}});
  }

 private:
  // The call needs its full namespace: a bare Record would find this member instead.
  void Record(const char* what, const engine::PointerEvent& e) {
    engine::trace::Record("probe", what,
                          {{"pointer", e.pointerId}, {"x", e.position.x}, {"y", e.position.y}});
  }
};

void RegisterProbes(engine::ComponentRegistry& registry) {
  registry.Register<SceneSwitch>("SceneSwitch")
      .Field("scene", &SceneSwitch::scene)
      .Operation("Load", &SceneSwitch::Load);
  registry.Register<InputProbe>("InputProbe");
}

}  // namespace

std::string FixtureContent() { return std::string(WF_FIXTURE_DIR) + "/sim/content"; }
std::string BrokenContent() { return std::string(WF_FIXTURE_DIR) + "/sim/broken_content"; }

// Gives the same path on each call, so runs within one process share the folder; the process id
// keeps parallel test processes apart.
std::string TestDataDir() { return ::testing::TempDir() + "wf_sim_data_" + std::to_string(getpid()); }

std::string WriteTempFile(const std::string& name, const std::string& text) {
  // The counter keeps repeated names apart. The given name comes last, so error messages still
  // contain "script.txt:2".
  static int serial = 0;
  std::string path = ::testing::TempDir() + "wf_sim_" + std::to_string(getpid()) + "_" +
                     std::to_string(++serial) + "_" + name;
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the path is used.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A file that cannot be opened gives an empty string. Binary mode keeps the bytes as they are for
// exact comparison.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

SimResult RunSimWith(std::vector<std::string> args, const std::optional<std::string>& script) {
  if (script) {
    args.push_back("--script");
    args.push_back(WriteTempFile("script.txt", *script));
  }
  std::vector<const char*> argv{"wirefield-sim"};
  // The pointers refer to the strings in args, so args must not change from here until RunSim
  // returns.
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  SimResult r;
  r.code = RunSim(static_cast<int>(argv.size()), argv.data(), out, err, SimHooks{RegisterProbes});
  r.out = out.str();
  r.err = err.str();
  return r;
}

SimResult RunFixture(const std::string& script, std::vector<std::string> extra) {
  std::vector<std::string> args{"--content", FixtureContent(), "--data-dir", TestDataDir()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunSimWith(args, script);
}

// A line that is not JSON, even an empty one, throws and so fails the test.
std::vector<nlohmann::json> TraceRecords(const std::string& trace) {
  std::vector<nlohmann::json> records;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) records.push_back(nlohmann::json::parse(line));
  return records;
}

std::vector<nlohmann::json> RecordsNamed(const std::vector<nlohmann::json>& records, const std::string& kind,
                                         const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& r : records)
    if (r.at("kind") == kind && r.at("name") == name) out.push_back(r);
  return out;
}

}  // namespace sim::testing
