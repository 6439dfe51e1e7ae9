/*
 * Gives desktop tests two views of the same script. ScreenshotOfScript runs the real program on a
 * virtual X display and leaves a PNG, which LoadPng reads into an Image. Replay runs a script
 * in-process through a GameHost and keeps the world and its draw list, so a test can ask where an
 * object should appear and in which colour. Image::At and SameHue then let the pixels be held
 * against that answer. MissingDisplayTools is there to be asked first, as the screenshot path
 * needs xvfb-run.
 */
#include "desktop_harness.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/sim/object_lookup.h"
#include "app/sim/script_parser.h"
#include "app/sim/script_runner.h"
#include "app/sim/trace_writer.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace desktop_test {
namespace {

bool OnPath(const char* program) {
  // The name goes into the shell line unquoted, so it must be a plain program name. The shell's
  // exit status is 0 when it finds the command.
  std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wf-desktop-test.XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
  // afterwards. On failure the path returned is empty.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

std::optional<std::string> MissingDisplayTools(bool needXdotool) {
  if (!OnPath("xvfb-run")) return "xvfb-run is not installed (bash scripts/install-deps.sh installs xvfb)";
  if (needXdotool && !OnPath("xdotool"))
    return "xdotool is not installed (bash scripts/install-deps.sh installs it)";
  return std::nullopt;
}

// Nothing is special to the shell inside single quotes except the quote itself, which is closed,
// escaped and reopened: it's becomes 'it'\''s'. Empty text still gives '', a real argument.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

int RunUnderXvfb(const std::string& screen, const std::string& command, std::string* output) {
  std::filesystem::path log = FreshFolder() / "output.txt";
  // The system's GL and D-Bus libraries keep allocations past the program's end: leak reports of a
  // sanitizer build would only name them.
  std::string line = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s " + Quoted("-screen 0 " + screen) +
                     " sh -c " + Quoted(command) + " > " + Quoted(log.string()) + " 2>&1";
  int status = std::system(line.c_str());
  if (output) {
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    *output = text.str();
  }
  std::filesystem::remove_all(log.parent_path());
  // A normal exit gives the command's own code; a shell ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Rgb Image::At(int x, int y) const {
  // Rows are stored from the top while y counts from the bottom, as in screen points, hence the
  // flip: in an image 1280 high, y = 0 reads row 1279. x and y must lie inside the image.
  std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::optional<Image> LoadPng(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  // Asks for three channels whatever the file has; n receives the file's own count, so the size
  // below uses 3 and not n.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 3);
  if (!data) return std::nullopt;
  Image image{w, h, std::vector<unsigned char>(data, data + static_cast<std::size_t>(w) * h * 3)};
  stbi_image_free(data);
  return image;
}

// Compares each channel's share of the sum, so brightness cancels out: drawn 50, 40, 10 and wanted
// 1.0, 0.8, 0.2 both give 0.5, 0.4, 0.1.
bool SameHue(Rgb drawn, engine::Vec4 wanted, float tolerance) {
  float ds = static_cast<float>(drawn.r + drawn.g + drawn.b);
  float ws = wanted.x + wanted.y + wanted.z;
  if (ds < 30.0f || ws <= 0.0f) return false;  // too dark to tell a hue
  return std::abs(drawn.r / ds - wanted.x / ws) <= tolerance &&
         std::abs(drawn.g / ds - wanted.y / ws) <= tolerance &&
         std::abs(drawn.b / ds - wanted.z / ws) <= tolerance;
}

Replay::Replay(const std::string& script) : dataDir_(FreshFolder()) {
  host::HostConfig config;
  config.contentDir = WF_CONTENT_DIR;
  config.dataDir = dataDir_;
  game_ = std::make_unique<host::GameHost>(std::move(config));
  // A stream without a buffer discards all output; the runner needs a trace writer, but nobody
  // reads this trace.
  std::ostream noTrace(nullptr);
  sim::TraceWriter trace(noTrace);
  sim::ScriptRunner runner(*game_, trace);
  auto failure = runner.Run(sim::ParseScript(script));
  EXPECT_FALSE(failure) << "replay failed at line " << failure->line << ": " << failure->message;
  // Built once, after the script has ended: MeshAt sees that moment, even if the world is changed
  // later.
  engine::BuildDrawList(world(), list_);
}

Replay::~Replay() {
  // The host goes before the folder it was given for its data. The error_code form keeps a failed
  // removal from throwing out of the destructor.
  game_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

engine::Vec2 Replay::Project(engine::Vec3 point) {
  engine::Camera* camera = world().mainCamera();
  EXPECT_NE(camera, nullptr);
  // EXPECT_NE records the failure but carries on, so the null case still has to return.
  if (!camera) return {};
  engine::Vec3 s = camera->WorldToScreenPoint(point);
  return {s.x, s.y};
}

engine::Vec3 Replay::PositionOf(const std::string& path) {
  engine::Object* object = sim::FindObjectByPath(world(), path);
  EXPECT_NE(object, nullptr) << "no object " << path;
  return object ? object->transform().position() : engine::Vec3(0.0f);
}

const engine::MeshItem* Replay::MeshAt(engine::Vec3 position, float within) const {
  const engine::MeshItem* best = nullptr;
  float bestDistance = within;
  for (const engine::MeshItem& m : list_.meshes) {
    float d = glm::length(engine::Vec3(m.world[3]) - position);
    // Shrinking the limit at each hit leaves the nearest mesh. A mesh exactly at the limit counts,
    // and of two equally near the later wins; null means none was in reach. The result points into
    // list_, so it lasts no longer than the Replay.
    if (d <= bestDistance) {
      best = &m;
      bestDistance = d;
    }
  }
  return best;
}

int ScreenshotOfScript(const std::string& script, long frame, const std::filesystem::path& folder,
                       const std::filesystem::path& png, std::string* output,
                       const std::string& extraArgs) {
  std::filesystem::path scriptFile = folder / "play.script";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the program starts. The folder must already exist.
  std::ofstream(scriptFile) << script;
  std::string command = Quoted(WF_DESKTOP_PATH) + " --content " + Quoted(WF_CONTENT_DIR) + " --data-dir " +
                        Quoted((folder / "data").string()) + " --script " + Quoted(scriptFile.string()) +
                        " --screen 720x1280 --screenshot " +
                        Quoted(std::to_string(frame) + ":" + png.string()) +
                        (extraArgs.empty() ? "" : " " + extraArgs);
  return RunUnderXvfb("1280x720x24", command, output);
}

}  // namespace desktop_test
