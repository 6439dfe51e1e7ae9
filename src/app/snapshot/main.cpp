// wirefield-snapshot: plays a runner script on the shipped content without a display and writes the
// picture of the last frame as a PNG. A developer's window on the renderer, and a way to put the real
// picture into documents. Flags: wirefield-snapshot --help (and docs/RUNNER.md).
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/host/data_folder.h"
#include "app/host/game_host.h"
#include "app/host/gl_frame_renderer.h"
#include "app/sim/script_file.h"
#include "app/sim/script_runner.h"
#include "app/sim/trace_writer.h"
#include "app/snapshot/offscreen_gl.h"
#include "app/snapshot/snapshot_options.h"
#include "engine/render/camera.h"
#include "engine/world.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr const char* kProgram = "wirefield-snapshot";

// From the map's usual side and pitch: behind and above, 55 degrees down.
void LookAt(engine::World& world, const std::array<float, 4>& look) {
  engine::Camera* camera = world.mainCamera();
  if (!camera) return;
  engine::Vec3 target(look[0], look[1], look[2]);
  float pitch = glm::radians(55.0f);
  // The offset is a unit vector times look[3], so that number is the true distance: at 10 the
  // camera sits about 8.19 above the target and 5.74 towards negative z.
  camera->transform().SetPosition(target + engine::Vec3(0, std::sin(pitch), -std::cos(pitch)) * look[3]);
  // Must be the same angle as pitch above, or the target leaves the centre of the picture.
  camera->transform().SetRotation(engine::QuatFromEulerDegrees({55, 0, 0}));
}

// Returns 0 on success, 1 when a script step failed though the picture was written, 2 for an
// unreadable script or unwritable PNG, and 3 when the GL context, the renderer or reading the
// pixels fails.
int Snapshot(const snapshot::SnapshotOptions& o, const std::filesystem::path& dataDir) {
  sim::Script script;
  if (o.scriptFile) {
    auto read = sim::ReadScriptFile(*o.scriptFile, kProgram, std::cerr);
    if (!read) return 2;
    script = std::move(*read);
  }
  // Declared before the renderer and the game, so it is destroyed after both; the renderer also
  // needs the context in place when it is created.
  snapshot::OffscreenGl context;
  std::string error;
  if (!context.Create(o.width, o.height, &error)) {
    std::cerr << kProgram << ": no GL context: " << error << "\n";
    return 3;
  }
  auto renderer = host::GlFrameRenderer::Create(o.contentDir, &snapshot::OffscreenGl::Proc, &error);
  if (!renderer) {
    std::cerr << kProgram << ": renderer: " << error << "\n";
    return 3;
  }
  // Taken now because renderer is moved into the game below; the pixels and frame statistics are
  // read through this reference later.
  render::GlRenderer& gl = renderer->gl();

  host::HostConfig config;
  config.contentDir = o.contentDir;
  config.dataDir = dataDir;
  config.seed = o.seed;
  config.screen = {o.width, o.height, o.pixelRatio};
  host::GameHost game(std::move(config));
  game.SetRenderer(std::move(renderer));
  // The runner needs a trace to write to. It stays in memory and is dropped on return, which
  // leaves standard output to the summary line.
  std::ostringstream traceText;
  sim::TraceWriter trace(traceText);
  sim::ScriptRunner runner(game, trace);
  int code = 0;
  // Steps come only from a script file, so o.scriptFile is set whenever a failure is reported.
  if (auto failure = runner.Run(script)) {
    // The picture is still written: it shows where the script went wrong.
    std::cerr << o.scriptFile->string() << ":" << failure->line << ": " << failure->message << "\n";
    code = 1;
  }
  runner.RunFrames(o.frames);
  // Comes after the last frame, so no further step can move the camera before the draw.
  if (o.look) LookAt(game.world(), *o.look);
  game.Draw();
  std::vector<unsigned char> rgba;
  if (!gl.ReadPixels(o.width, o.height, rgba)) {
    std::cerr << kProgram << ": reading the pixels failed\n";
    return 3;
  }
  // The last argument is the row length in bytes, four per RGBA pixel: 2880 for a width of 720.
  if (!stbi_write_png(o.out.string().c_str(), o.width, o.height, 4, rgba.data(), o.width * 4)) {
    std::cerr << kProgram << ": cannot write " << o.out.string() << "\n";
    return 2;
  }
  const render::FrameStats& s = gl.lastFrame();
  std::cout << o.out.string() << ": " << s.drawCalls << " draw calls, " << s.meshInstances
            << " mesh instances, " << s.triangles << " triangles\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  snapshot::ParsedSnapshotOptions parsed = snapshot::ParseSnapshotOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  // Made only once the options are accepted, so --help or a refused line leaves no folder behind.
  std::optional<std::filesystem::path> dataDir = host::MakeFreshDataDir(kProgram);
  if (!dataDir) {
    std::cerr << kProgram << ": cannot create a temporary data folder\n";
    return 2;
  }
  int code = 0;
  try {
    // Exceptions are caught here so that the removal below still runs; by then Snapshot's game has
    // been destroyed.
    code = Snapshot(*parsed.options, *dataDir);
  } catch (const std::exception& e) {
    std::cerr << kProgram << ": " << e.what() << "\n";
    code = 1;
  }
  std::error_code ec;
  // The error_code overload reports failure without throwing, so a folder that cannot be removed
  // does not change the exit code.
  std::filesystem::remove_all(*dataDir, ec);
  return code;
}
