#include "app/web/test_hook.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <string>

#include "app/sim/object_lookup.h"
#include "app/sim/state_dump.h"
#include "app/web/web_game.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"

namespace web {
namespace {

WebGame* queried = nullptr;
std::string answer;  // the last answer; its text stays valid until the next query

// Screen pixels (origin bottom-left) to the canvas's CSS pixels (origin top-left), as JSON.
const char* PagePoint(engine::World& world, engine::Vec2 screen) {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  double scale = cssWidth > 0.0 ? cssWidth / world.screenWidth() : 1.0;
  answer = "[" + std::to_string(screen.x * scale) + "," +
           std::to_string((world.screenHeight() - screen.y) * scale) + "]";
  return answer.c_str();
}

}  // namespace

void SetQueriedGame(WebGame* game) { queried = game; }

}  // namespace web

extern "C" {

/// The state dump as JSON text; "null" before the game runs. `objects`: an object filter or "".
EMSCRIPTEN_KEEPALIVE const char* wf_state(const char* objects) {
  using web::answer;
  if (!web::queried || !web::queried->running()) return "null";
  sim::DumpOptions options;
  if (objects && *objects) options.objects = std::string(objects);
  answer = sim::DumpState(web::queried->world(), options)
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return answer.c_str();
}

/// Frames the game has run; -1 before it runs.
EMSCRIPTEN_KEEPALIVE long wf_frame() {
  if (!web::queried || !web::queried->running()) return -1;
  return web::queried->world().time().frameCount;
}

/// Where the world point is on the page, "[x,y]" in CSS pixels from the canvas's top-left corner;
/// "null" without a main camera or behind it.
EMSCRIPTEN_KEEPALIVE const char* wf_page_point(float x, float y, float z) {
  if (!web::queried || !web::queried->running()) return "null";
  engine::World& world = web::queried->world();
  engine::Camera* camera = world.mainCamera();
  if (!camera) return "null";
  engine::Vec3 screen = camera->WorldToScreenPoint({x, y, z});
  if (!(screen.z > 0.0f)) return "null";
  return web::PagePoint(world, {screen.x, screen.y});
}

/// The centre of the UI object at `path` on the page, as wf_page_point; "null" when it is not an
/// active UI element.
EMSCRIPTEN_KEEPALIVE const char* wf_ui_point(const char* path) {
  if (!web::queried || !web::queried->running() || !path) return "null";
  engine::World& world = web::queried->world();
  engine::Object* object = sim::FindObjectByPath(world, path);
  if (!object) return "null";
  std::optional<engine::Vec2> centre = engine::ScreenRectCenter(*object);
  if (!centre) return "null";
  return web::PagePoint(world, *centre);
}

}  // extern "C"
