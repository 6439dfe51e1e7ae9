// The web game's entry point: waits for the saved data, then runs the game on the browser's animation
// frames. Faults end the game with a message on the page, never silently.
#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

#include "app/web/browser_storage.h"
#include "app/web/page.h"
#include "app/web/test_hook.h"
#include "app/web/web_game.h"
#include "engine/registry/field_codec.h"

namespace {

std::unique_ptr<web::WebGame> game;

void Stop(const std::string& message) {
  emscripten_cancel_main_loop();
  web::SetQueriedGame(nullptr);
  web::ShowFatalError(message);
}

void Frame() {
  try {
    if (!game) {
      // The drawing starts while IndexedDB still hands over the saved files.
      game = std::make_unique<web::WebGame>();
      std::string error;
      if (!game->StartDrawing(&error)) return Stop(error);
    }
    if (!game->running()) {
      // The saved files are read only once IndexedDB has handed them over.
      if (!web::DataFolderReady()) return;
      std::string error;
      if (!game->Start(&error)) return Stop(error);
      web::SetQueriedGame(game.get());
      web::HideLoading();
    }
    game->Frame();
  } catch (const engine::SceneDataError& e) {
    Stop(std::string("scene data error: ") + e.what());
  } catch (const std::exception& e) {
    Stop(std::string("internal error: ") + e.what());
  }
}

}  // namespace

int main() {
  web::MountDataFolder();
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
