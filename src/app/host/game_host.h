#pragma once
// The game host: one run of the game as every front-end and tool holds it. It owns the component
// registry, the content, the world, the frame clock (fixed steps at the world's frame time), the draw
// list and the renderer, the pointer slots, the sound and vibration feedback and the storage commit
// hook. A platform supplies only its screen size and pixel ratio, raw input events (through
// pointers()), an audio pull (audio()->Render), a commit hook and a GL loader (the renderer it hands
// over); see docs/PLATFORM.md.
//
// [SECTION] set-up: HostConfig, the constructor
// [SECTION] time: Step, TakeDueSteps, Frame, SetAway
// [SECTION] drawing: SetRenderer, Draw, DrawingLost, DrawingRestored
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/host/audio_feedback.h"
#include "app/host/frame_renderer.h"
#include "app/host/pointer_slots.h"
#include "app/host/run_recorder.h"
#include "engine/core/frame_clock.h"
#include "engine/data/content_pack.h"
#include "engine/registry/component_registry.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"

namespace host {

/// A screen in physical pixels, and how many of them make one dp.
struct ScreenSize {
  int width = 720;
  int height = 1280;
  float pixelRatio = 1.0f;
  bool operator==(const ScreenSize&) const = default;
};

struct HostConfig {
  /// scenes.json, the scenes and the templates.
  std::filesystem::path contentDir;
  /// Saves, preferences and service logs; created if missing.
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  /// Seconds of game time per step; the frame clock steps at it.
  double frameTime = 1.0 / 60.0;
  ScreenSize screen;
  /// The storage commit hook: called after every change the storage made to the data folder (the web
  /// game copies the folder to IndexedDB from there). Empty: nothing to do.
  std::function<void()> storageCommitted;
  /// The game's component types beside the engine's; false only where nothing of the game's behaviour
  /// plays a part (the drawing benchmarks).
  bool gameTypes = true;
  /// Types beyond the engine's and the game's (tools, tests).
  std::function<void(engine::ComponentRegistry&)> registerTypes;
  /// Last changes to the world's configuration before the world is made (a benchmark's own scenes).
  std::function<void(engine::WorldConfig&)> adjustWorld;
  /// Called with the new world before the start scene loads: for what must hear the game from its
  /// first scene on.
  std::function<void(engine::World&)> worldReady;
  /// The scene loaded as the host starts; none: the caller loads what it needs.
  std::optional<int> startScene = 0;
  /// Records the run (the runner's trace); not owned, must outlive the host. Null: nothing records.
  RunRecorder* recorder = nullptr;
};

/// The component types a host registers: the engine's, and the game's unless `gameTypes` is false. For
/// code that reads scene data without a world (the map author's reference check).
void RegisterHostTypes(engine::ComponentRegistry& registry, bool gameTypes = true);

class GameHost {
 public:
  /// Reads the content, makes the world and loads the start scene. Throws engine::SceneDataError on
  /// faulty content.
  explicit GameHost(HostConfig config);
  /// The renderer and the feedback go first, then the recorder stops, then the world goes.
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::World& world() { return *world_; }
  const engine::World& world() const { return *world_; }
  engine::ComponentRegistry& registry() { return registry_; }
  const engine::ContentPack& content() const { return content_; }
  const HostConfig& config() const { return config_; }

  // [SECTION] time

  /// One game step now, whatever the clock says (scripts, tools).
  void Step();
  /// Adds the real seconds since the last displayed frame; how many steps are due now (at most a few:
  /// a stalled frame drops the rest of the backlog). The caller runs them with Step.
  int TakeDueSteps(double elapsedSeconds);
  /// A displayed frame: the steps due, then one drawing. Steps run.
  int Frame(double elapsedSeconds);
  /// The game is away (hidden tab, minimised window) or back. Away: pointers are cancelled, sounds hold.
  /// Back: sounds go on and the clock drops the time away, so no burst of steps follows.
  void SetAway(bool away);
  bool away() const { return away_; }
  engine::FrameClock& clock() { return clock_; }

  /// The screen the world lays out for; the world hears of a change only when there is one.
  void SetScreen(const ScreenSize& screen);
  ScreenSize screen() const;

  /// Where a platform's raw pointer events go.
  PointerSlots& pointers() { return pointers_; }

  /// Sound and vibration for a game with a player; made once, on the first call. Tools never ask.
  AudioFeedback& EnableFeedback(std::function<void(audio::Buzz)> vibrate = {});
  /// Null until EnableFeedback.
  AudioFeedback* audio() { return audio_.get(); }

  // [SECTION] drawing

  /// The renderer frames are drawn with (null: none, as headless). The host owns it from now on.
  void SetRenderer(std::unique_ptr<FrameRenderer> renderer);
  FrameRenderer* renderer() { return renderer_.get(); }
  /// Builds the draw list from the world as it stands and draws it at the world's screen size.
  /// Nothing is drawn without a ready renderer; the list is built all the same.
  void Draw() {
    BuildFrame();
    SubmitFrame();
  }
  /// The two parts of Draw, for timing them apart.
  void BuildFrame();
  void SubmitFrame();
  /// The list the last Draw built.
  const engine::DrawList& drawList() const { return drawList_; }
  /// The drawing context is gone (a lost WebGL context): the renderer forgets its objects, pointers are
  /// cancelled and the game holds still until DrawingRestored, so nothing happens unseen.
  void DrawingLost();
  bool drawingLost() const { return drawingLost_; }
  /// A new context is current: the renderer makes its objects again and the same frame is drawn again.
  /// False with the reason when the renderer cannot start in it.
  bool DrawingRestored(std::string* error);

 private:
  HostConfig config_;
  engine::ComponentRegistry registry_;
  engine::ContentPack content_;
  std::unique_ptr<engine::World> world_;
  engine::FrameClock clock_;
  WorldPointerSink sink_;
  PointerSlots pointers_;
  engine::DrawList drawList_;
  // Declared after the world so that they go before it.
  std::unique_ptr<AudioFeedback> audio_;
  std::unique_ptr<FrameRenderer> renderer_;
  bool away_ = false;
  bool drawingLost_ = false;
};

}  // namespace host
