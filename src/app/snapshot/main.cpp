// wirefield-snapshot: plays a runner script on the shipped content without a display and writes the
// picture of the last frame as a PNG. A developer's window on the renderer, and a way to put the real
// picture into documents.
//   wirefield-snapshot --out map.png [--content DIR] [--script FILE] [--frames N] [--screen WxH] [--seed N]
//                      [--look X,Y,Z,DISTANCE]   (the main camera looks down at that point for the picture)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/render/gl_renderer.h"
#include "app/sim/script_parser.h"
#include "app/sim/script_runner.h"
#include "app/sim/trace_writer.h"
#include "app/snapshot/offscreen_gl.h"
#include "engine/data/content_pack.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"
#include "game/register_game_components.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Prints the reason and the options to stderr and hands back 2, which main returns as its exit
// code; an exception gives 1, a GL or pixel reading failure 3.
int Usage(const char* message) {
  std::cerr << "wirefield-snapshot: " << message
            << "\nusage: wirefield-snapshot --out FILE.png [--content DIR] [--script FILE] [--frames N] "
               "[--screen WxH] [--seed N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, scriptPath, content = WF_DEFAULT_CONTENT_DIR;
  long frames = 120;
  int width = 720, height = 1280;
  unsigned long long seed = 1;
  bool look = false;
  float lookAt[4] = {0, 0, 0, 10};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument by advancing i, so the loop's own ++i lands on the next option: with
    // "--frames 60" first, i goes from 1 to 2 here and then to 3.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    // An unknown option and a known one at the end of the line both leave v null, so the one check
    // below catches both.
    const char* v = (a == "--out" || a == "--content" || a == "--script" || a == "--frames" ||
                     a == "--screen" || a == "--seed" || a == "--look")
                        ? value()
                        : nullptr;
    if (!v) return Usage(("unknown or incomplete option " + a).c_str());
    if (a == "--out") out = v;
    if (a == "--content") content = v;
    if (a == "--script") scriptPath = v;
    if (a == "--frames") frames = std::atol(v);
    if (a == "--seed" || a == "--look") seed = std::strtoull(v, nullptr, 10);
    if (a == "--look") {
      // All four numbers must be read: "1,0,2" yields 3 and is refused.
      look = std::sscanf(v, "%f,%f,%f,%f", &lookAt[0], &lookAt[1], &lookAt[2], &lookAt[3]) == 4;
      if (!look) return Usage("--look wants X,Y,Z,DISTANCE");
    }
    if (a == "--screen" && std::sscanf(v, "%dx%d", &width, &height) != 2) return Usage("--screen wants WxH");
  }
  if (out.empty()) return Usage("--out is needed");
  if (width < 16 || height < 16 || width > 8192 || height > 8192) return Usage("--screen out of range");

  // The context comes before the renderer because Init needs a current context to look up its
  // entry points in. Being declared first, it is also destroyed last, after the renderer that uses
  // it.
  snapshot::OffscreenGl context;
  std::string error;
  if (!context.Create(width, height, &error)) {
    std::cerr << "wirefield-snapshot: no GL context: " << error << "\n";
    return 3;
  }
  render::GlRenderer renderer;
  if (!renderer.Init({content, &snapshot::OffscreenGl::Proc}, &error)) {
    std::cerr << "wirefield-snapshot: renderer: " << error << "\n";
    return 3;
  }

  // The runner needs a trace writer; its lines are collected in memory.
  std::ostringstream traceText;
  sim::TraceWriter trace(traceText);
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  game::RegisterGameComponents(registry);
  // The process ID in the name keeps two runs at the same time from sharing a data folder.
  std::string dataDir =
      std::filesystem::temp_directory_path() / ("wirefield-snapshot-" + std::to_string(::getpid()));
  try {
    engine::ContentPack pack = engine::LoadContentPack(content);
    engine::WorldConfig config = engine::MakeWorldConfig(pack, &registry, dataDir, seed);
    // The size must be set before the config is moved into the world, and it equals the size of
    // the framebuffer, so the game lays itself out for the picture that is drawn.
    config.screenWidth = width;
    config.screenHeight = height;
    engine::World world(std::move(config));
    world.scenes().LoadSceneNow(0);
    sim::ScriptRunner runner(world, trace);
    if (!scriptPath.empty()) {
      std::ifstream in(scriptPath);
      std::stringstream text;
      text << in.rdbuf();
      // A failing script is reported with its line, but the run goes on: the picture then shows
      // the state the script had reached, plus the frames below.
      if (auto failure = runner.Run(sim::ParseScript(text.str())))
        std::cerr << scriptPath << ":" << failure->line << ": " << failure->message << "\n";
    }
    // These frames come on top of those the script has played itself, and also run when there is
    // no script.
    runner.RunFrames(frames);
    if (engine::Camera* camera = world.mainCamera(); camera && look) {
      // From the map's usual side and pitch: behind and above, 55 degrees down.
      engine::Vec3 target(lookAt[0], lookAt[1], lookAt[2]);
      float pitch = glm::radians(55.0f);
      // The sine lifts the camera and the cosine moves it back along Z, so its distance to the
      // target is exactly the fourth number: for 10 it sits about 8.19 above and 5.74 behind. The
      // rotation below must use the same 55 degrees, or the target leaves the middle of the
      // picture.
      camera->transform().SetPosition(target +
                                      engine::Vec3(0, std::sin(pitch), -std::cos(pitch)) * lookAt[3]);
      camera->transform().SetRotation(engine::QuatFromEulerDegrees({55, 0, 0}));
    }
    // The list is built after the camera has been moved, so that the picture shows the new view.
    engine::DrawList list;
    engine::BuildDrawList(world, list);
    renderer.Draw(list, width, height);
    std::vector<unsigned char> rgba;
    if (!renderer.ReadPixels(width, height, rgba)) {
      std::cerr << "wirefield-snapshot: reading the pixels failed\n";
      return 3;
    }
    // The last argument is the length of a row in bytes, four for each RGBA pixel: 2880 for a
    // width of 720. A result of 0 means that the file was not written.
    if (!stbi_write_png(out.c_str(), width, height, 4, rgba.data(), width * 4)) {
      std::cerr << "wirefield-snapshot: cannot write " << out << "\n";
      return 2;
    }
    const render::FrameStats& s = renderer.lastFrame();
    std::cout << out << ": " << s.drawCalls << " draw calls, " << s.meshInstances << " mesh instances, "
              << s.triangles << " triangles\n";
  } catch (const std::exception& e) {
    std::cerr << "wirefield-snapshot: " << e.what() << "\n";
    std::filesystem::remove_all(dataDir);
    return 1;
  }
  // The world went out of scope with the try block, so its destructor has already run when the
  // folder is deleted.
  std::filesystem::remove_all(dataDir);
  return 0;
}
