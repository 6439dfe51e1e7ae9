#pragma once
// The game in the page: the host on the shipped content, stepped at a fixed rate from the browser's
// animation frames, drawn once per frame into the canvas at its full device resolution.
#include <memory>
#include <string>

namespace engine {
class World;
}
namespace host {
class GameHost;
class GlFrameRenderer;
}

namespace web {

class WebInput;
class CanvasView;
class WebAudio;

class WebGame {
 public:
  WebGame();
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  /// Makes the drawing context and the renderer; needs no saved data, so it runs while the browser
  /// still reads them. False, with `error` set, when the game cannot draw here.
  bool StartDrawing(std::string* error);
  /// Makes the world on the drawing made by StartDrawing (the data folder must be ready). False, with
  /// `error` set, when the game cannot run here. Scene data errors are thrown (engine::SceneDataError).
  bool Start(std::string* error);
  /// One animation frame: canvas size, the game steps that are due, one drawing (the first drawn
  /// frame also runs the steps that bring the first map in). Throws what the game
  /// throws (scene data errors of a map read on demand).
  void Frame();

  engine::World& world();
  host::GameHost& game() { return *game_; }
  /// Whether the world exists (Start succeeded).
  bool running() const { return game_ != nullptr; }
  /// The page was hidden (true) or shown again: the game's clock and its sounds stop while it is
  /// hidden, and go on where they were, without a burst of steps for the time away.
  void SetHidden(bool hidden);
  bool hidden() const { return hidden_; }

 private:
  void FitCanvas();
  /// Whether a map (not the loader) is the active scene.
  bool MapActive();

  // In this order, so that they go in the reverse one: the context outlives the host's renderer, and
  // the page's input and sound stop before the host they feed goes.
  std::unique_ptr<CanvasView> view_;
  std::unique_ptr<host::GlFrameRenderer> renderer_;  // made by StartDrawing, handed to the host by Start
  std::unique_ptr<host::GameHost> game_;
  std::unique_ptr<WebInput> input_;
  std::unique_ptr<WebAudio> audio_;
  double lastFrameMs_ = -1.0;
  double startMs_ = 0.0;
  double drawingReadyMs_ = 0.0;
  bool reportedMapFrame_ = false;
  bool ranStartUpSteps_ = false;
  bool hidden_ = false;
};

}  // namespace web
