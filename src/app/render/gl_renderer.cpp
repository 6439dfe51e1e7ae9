#include "app/render/gl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "app/render/font_atlas.h"
#include "app/render/gl_api.h"
#include "app/render/mesh_library.h"
#include "app/render/pipeline_state.h"
#include "app/render/shaders.h"
#include "app/render/sprite_batch.h"

namespace render {

using engine::Mat4;
using engine::MeshId;
using engine::Vec3;
using engine::Vec4;

namespace {

// The light of every map: a warm sun from the upper left behind the viewer, a blue sky, and the
// green bounce of the grass from below.
const Vec3 kSunDirection = glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));
const Vec3 kSunColor(0.44f, 0.41f, 0.35f);
const Vec3 kSkyColor(0.66f, 0.7f, 0.76f);
const Vec3 kGroundColor(0.5f, 0.52f, 0.44f);
// A soft blue sky, paler at the horizon. Beyond the map lies a darker, duller meadow, so that the
// playing field stands out, which fades into the haze of the horizon far out, so that the world reads
// as land going on rather than a board.
const Vec4 kSkyTop(0.45f, 0.66f, 0.9f, 1.0f);
const Vec4 kSkyHorizon(0.78f, 0.86f, 0.93f, 1.0f);
const Vec4 kClearColor = kSkyHorizon;
const Vec4 kMeadowColor(0.3f, 0.5f, 0.3f, 1.0f);
const Vec4 kHazeColor = kSkyHorizon;  // the sky begins in the colour the haze ends in
constexpr float kMeadowHalfSide = 24.0f;  // world units around the camera, before the haze begins
constexpr float kHazeHalfSide = 95.0f;    // where the meadow has faded into the haze
constexpr float kMeadowHeight = -0.05f;   // just under the map's ground

// Where the far edge of the haze straight ahead is drawn, in clip space (-1 bottom, 1 top): the sky
// begins there in its horizon colour, which the haze has faded into, so no edge shows between them.
float HazeEdgeHeight(const engine::DrawList& list, const Mat4& viewProjection) {
  const Vec3 forward(-list.view[0][2], -list.view[1][2], -list.view[2][2]);
  const float along = std::max(std::abs(forward.x), std::abs(forward.z));
  if (along < 1e-4f) return 1.0f;  // straight down: no sky in view
  const Vec3 flat(forward.x, 0.0f, forward.z);
  const Vec3 edge = Vec3(list.cameraPosition.x, kMeadowHeight, list.cameraPosition.z) + flat * (kHazeHalfSide / along);
  const engine::Vec4 clip = viewProjection * engine::Vec4(edge, 1.0f);
  if (clip.w <= 0.0f) return -1.0f;
  return std::clamp(clip.y / clip.w, -1.0f, 1.0f);
}

// One instance as the GPU reads it: 64 bytes of matrix and 16 of tint, 80 in all without padding.
// The attribute pointers in drawMeshRun depend on this layout.
struct Instance {
  float model[16];
  float tint[4];
};

// A known mesh with a vertexCount of 0 is a name for which nothing could be built; drawing skips
// it.
struct GpuMesh {
  GLuint buffer = 0;
  GLsizei vertexCount = 0;
  float shadowRadius = 0.0f;
  bool known = false;  // the name has been looked up
};

// Programs are compiled and linked without waiting: every status query is a round trip to the GPU
// process that waits for the compiler, so the statuses are read once all programs are under way.
GLuint StartLink(const char* vertex, const char* fragment) {
  GLuint program = gl::CreateProgram();
  for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 1, &source, nullptr);
    gl::CompileShader(shader);
    gl::AttachShader(program, shader);
    // Flagged for deletion, the shader goes with its program.
    gl::DeleteShader(shader);
  }
  gl::LinkProgram(program);
  return program;
}

// Whether the program linked; if not, the compiler's or the linker's log goes into `error` and the
// program is deleted.
bool FinishLink(GLuint& program, std::string* error) {
  GLint ok = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char log[1024] = {};
  GLuint shaders[2] = {};
  GLsizei count = 0;
  gl::GetAttachedShaders(program, 2, &count, shaders);
  for (GLsizei i = 0; i < count && !log[0]; ++i) {
    GLint compiled = 0;
    gl::GetShaderiv(shaders[i], GL_COMPILE_STATUS, &compiled);
    if (!compiled) gl::GetShaderInfoLog(shaders[i], sizeof log, nullptr, log);
  }
  bool compileFailed = log[0] != 0;
  if (!compileFailed) gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
  if (error) *error = std::string(compileFailed ? "shader compile failed: " : "shader link failed: ") + log;
  gl::DeleteProgram(program);
  program = 0;
  return false;
}

// Streams data into a buffer, growing it when needed.
void Upload(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
  // The buffer stays bound on return; drawSprites sets its attribute pointers into it straight
  // afterwards.
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    // At least doubling keeps reallocations rare: from a capacity of 1000, 1200 bytes give 2000
    // and 5000 bytes give 5000.
    capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
    gl::BufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

}  // namespace

struct GlRenderer::Impl {
  GLuint meshProgram = 0, shadowProgram = 0, spriteProgram = 0;
  GLint meshViewProjection = -1, meshCamera = -1, meshSun = -1, meshSunColor = -1, meshSky = -1,
        meshGround = -1;
  GLint shadowViewProjection = -1;
  GLint spriteMatrix = -1, spriteAtlas = -1;
  GLuint vao = 0;
  GLuint instanceBuffer = 0, shadowBuffer = 0, spriteBuffer = 0, cornerBuffer = 0;
  GLsizeiptr instanceCapacity = 0, shadowCapacity = 0, spriteCapacity = 0;
  GLuint atlasTexture = 0;
  std::vector<GpuMesh> meshes;  // by mesh id
  FontAtlas font;
  SpriteBatch sprites{font};
  std::vector<std::uint32_t> order;
  std::vector<Instance> instances;
  std::vector<Vec4> blobs;
  bool loaded = false;  // the entry points and the font (outlive a context)
  bool ready = false;   // the device objects exist in the current context

  // Builds and uploads a mesh the first time its id is seen. The reference holds only until a call
  // with a higher id, which may move the vector. A first call also changes the bound array buffer.
  GpuMesh& MeshFor(MeshId id) {
    if (id >= meshes.size()) meshes.resize(static_cast<std::size_t>(id) + 1);
    GpuMesh& mesh = meshes[id];
    if (!mesh.known) {
      // Set before building, so that a name without a mesh is not tried again every frame.
      mesh.known = true;
      std::string name = engine::MeshNameOf(id);
      if (auto vertices = BuildNamedMesh(name)) {
        gl::GenBuffers(1, &mesh.buffer);
        gl::BindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices->size() * sizeof(Vertex)),
                       vertices->data(), GL_STATIC_DRAW);
        mesh.vertexCount = static_cast<GLsizei>(vertices->size());
        mesh.shadowRadius = BlobShadowRadius(name);
      }
    }
    return mesh;
  }

  void UploadAtlas() {
    if (!font.dirty()) return;
    gl::BindTexture(GL_TEXTURE_2D, atlasTexture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends the whole atlas, 2048 x 2048 bytes or 4 MiB, in one red channel.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                   font.pixels().data());
    font.MarkClean();
  }

  // Every GL name back to zero, and what was uploaded into them to be uploaded again.
  void ForgetNames() {
    meshProgram = shadowProgram = spriteProgram = 0;
    vao = 0;
    instanceBuffer = shadowBuffer = spriteBuffer = cornerBuffer = 0;
    instanceCapacity = shadowCapacity = spriteCapacity = 0;
    atlasTexture = 0;
    meshes.clear();
    font.MarkDirty();
    ready = false;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

// The owner keeps the context alive and current until the renderer is gone (or reports it lost first).
GlRenderer::~GlRenderer() { DestroyDeviceObjects(); }

bool GlRenderer::Init(const RendererConfig& config, std::string* error) {
  Impl& m = *impl_;
  if (!m.loaded) {
    if (!gl::LoadFunctions(config.loader, error)) return false;
    if (!m.font.Load(config.contentDir / "fonts" / "DejaVuSans.ttf", error)) return false;
    m.loaded = true;
  }
  return CreateDeviceObjects(error);
}

bool GlRenderer::CreateDeviceObjects(std::string* error) {
  Impl& m = *impl_;
  if (!m.loaded) {
    if (error) *error = "the renderer was not initialised";
    return false;
  }
  if (m.ready) return true;
  m.meshProgram = StartLink(shaders::kMeshVertex, shaders::kMeshFragment);
  m.shadowProgram = StartLink(shaders::kShadowVertex, shaders::kShadowFragment);
  m.spriteProgram = StartLink(shaders::kSpriteVertex, shaders::kSpriteFragment);
  bool linked = FinishLink(m.meshProgram, error);
  linked = linked && FinishLink(m.shadowProgram, error);
  linked = linked && FinishLink(m.spriteProgram, error);
  if (!linked) {
    m.ready = true;  // so that what was made is freed
    DestroyDeviceObjects();
    return false;
  }
  m.meshViewProjection = gl::GetUniformLocation(m.meshProgram, "uViewProjection");
  m.meshCamera = gl::GetUniformLocation(m.meshProgram, "uCamera");
  m.meshSun = gl::GetUniformLocation(m.meshProgram, "uSunDirection");
  m.meshSunColor = gl::GetUniformLocation(m.meshProgram, "uSunColor");
  m.meshSky = gl::GetUniformLocation(m.meshProgram, "uSkyColor");
  m.meshGround = gl::GetUniformLocation(m.meshProgram, "uGroundColor");
  m.shadowViewProjection = gl::GetUniformLocation(m.shadowProgram, "uViewProjection");
  m.spriteMatrix = gl::GetUniformLocation(m.spriteProgram, "uMatrix");
  m.spriteAtlas = gl::GetUniformLocation(m.spriteProgram, "uAtlas");

  gl::GenVertexArrays(1, &m.vao);
  GLuint buffers[4];
  gl::GenBuffers(4, buffers);
  m.instanceBuffer = buffers[0];
  m.shadowBuffer = buffers[1];
  m.spriteBuffer = buffers[2];
  m.cornerBuffer = buffers[3];
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  gl::BindBuffer(GL_ARRAY_BUFFER, m.cornerBuffer);
  gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);

  gl::GenTextures(1, &m.atlasTexture);
  gl::BindTexture(GL_TEXTURE_2D, m.atlasTexture);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  m.font.MarkDirty();
  m.UploadAtlas();
  m.ready = true;
  if (GLenum e = gl::GetError(); e != GL_NO_ERROR) {
    if (error) *error = "GL error " + std::to_string(e) + " while setting up the renderer";
    DestroyDeviceObjects();
    return false;
  }
  return true;
}

void GlRenderer::DestroyDeviceObjects() {
  Impl& m = *impl_;
  if (!m.ready) return;
  for (GpuMesh& mesh : m.meshes)
    if (mesh.buffer) gl::DeleteBuffers(1, &mesh.buffer);
  GLuint buffers[] = {m.instanceBuffer, m.shadowBuffer, m.spriteBuffer, m.cornerBuffer};
  for (GLuint b : buffers)
    if (b) gl::DeleteBuffers(1, &b);
  if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
  if (m.atlasTexture) gl::DeleteTextures(1, &m.atlasTexture);
  GLuint programs[] = {m.meshProgram, m.shadowProgram, m.spriteProgram};
  for (GLuint p : programs)
    if (p) gl::DeleteProgram(p);
  m.ForgetNames();
}

void GlRenderer::ForgetDeviceObjects() { impl_->ForgetNames(); }

bool GlRenderer::ready() const { return impl_->ready; }

void GlRenderer::Draw(const engine::DrawList& list, int width, int height) {
  auto started = std::chrono::steady_clock::now();
  stats_ = {};
  Impl& m = *impl_;
  if (!m.ready) return;
  // The passes of a frame, back to front.
  constexpr PassState kBackdrop{VertexLayout::kSprite, false, false, false};
  constexpr PassState kOpaqueMeshes{VertexLayout::kMesh, true, true, false};
  constexpr PassState kShadows{VertexLayout::kShadow, true, false, true};
  constexpr PassState kWorldSprites{VertexLayout::kSprite, true, false, true};
  constexpr PassState kBlendedMeshes{VertexLayout::kMesh, true, false, true};
  constexpr PassState kOverlay{VertexLayout::kSprite, false, false, true};

  gl::Viewport(0, 0, width, height);
  gl::ClearColor(kClearColor.x, kClearColor.y, kClearColor.z, kClearColor.w);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl::Disable(GL_CULL_FACE);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::BindVertexArray(m.vao);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, m.atlasTexture);

  auto drawSprites = [&](const Mat4& matrix, const PassState& pass) {
    const auto& v = m.sprites.vertices();
    if (v.empty()) return;
    ApplyPassState(pass);
    m.UploadAtlas();
    Upload(m.spriteBuffer, m.spriteCapacity, v.data(),
           static_cast<GLsizeiptr>(v.size() * sizeof(SpriteVertex)));
    gl::UseProgram(m.spriteProgram);
    gl::UniformMatrix4fv(m.spriteMatrix, 1, GL_FALSE, &matrix[0][0]);
    gl::Uniform1i(m.spriteAtlas, 0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                            reinterpret_cast<const void*>(offsetof(SpriteVertex, u)));
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                            reinterpret_cast<const void*>(offsetof(SpriteVertex, r)));
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    stats_.drawCalls += 1;
    stats_.triangles += static_cast<int>(v.size() / 3);
  };

  if (list.hasCamera) {
    Mat4 viewProjection = list.projection * list.view;
    // The sky and the meadow around the map, behind everything: drawn first without depth writes.
    m.sprites.Clear();
    m.sprites.AddScreenGradient(kSkyHorizon, kSkyTop, HazeEdgeHeight(list, viewProjection));
    drawSprites(Mat4(1.0f), kBackdrop);
    m.sprites.Clear();
    m.sprites.AddGroundSurround(Vec3(list.cameraPosition.x, kMeadowHeight, list.cameraPosition.z),
                                kMeadowHalfSide, kHazeHalfSide, kMeadowColor, kHazeColor);
    drawSprites(viewProjection, kBackdrop);

    // Meshes: opaque ones first, grouped by mesh for one instanced call each; then the blended ones
    // without depth writes, grouped by mesh and far to near within a mesh.
    m.order.clear();
    for (std::uint32_t i = 0; i < list.meshes.size(); ++i) m.order.push_back(i);
    auto depthOf = [&](const engine::MeshItem& item) { return -(list.view * item.world[3]).z; };
    std::sort(m.order.begin(), m.order.end(), [&](std::uint32_t a, std::uint32_t b) {
      const auto& ia = list.meshes[a];
      const auto& ib = list.meshes[b];
      if (ia.blended != ib.blended) return !ia.blended;
      if (ia.mesh != ib.mesh) return ia.mesh < ib.mesh;
      return ia.blended ? depthOf(ia) > depthOf(ib) : a < b;
    });
    m.instances.clear();
    m.blobs.clear();
    for (std::uint32_t i : m.order) {
      const auto& item = list.meshes[i];
      Instance inst;
      std::memcpy(inst.model, &item.world[0][0], sizeof inst.model);
      std::memcpy(inst.tint, &item.color[0], sizeof inst.tint);
      m.instances.push_back(inst);
      GpuMesh& mesh = m.MeshFor(item.mesh);
      if (mesh.shadowRadius > 0.0f && !item.blended) {
        Vec3 base(item.world[3]);
        float scale = std::max(glm::length(Vec3(item.world[0])), glm::length(Vec3(item.world[2])));
        m.blobs.push_back(Vec4(base.x, base.y + 0.05f, base.z, mesh.shadowRadius * scale));
      }
    }
    Upload(m.instanceBuffer, m.instanceCapacity, m.instances.data(),
           static_cast<GLsizeiptr>(m.instances.size() * sizeof(Instance)));

    auto drawMeshRun = [&](std::size_t first, std::size_t count, MeshId id) {
      GpuMesh& mesh = m.MeshFor(id);
      if (mesh.vertexCount == 0) return;
      gl::BindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
      gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
      gl::VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
      gl::BindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
      std::size_t base = first * sizeof(Instance);
      for (GLuint c = 0; c < 4; ++c)
        gl::VertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
      gl::VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
      gl::DrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, static_cast<GLsizei>(count));
      stats_.drawCalls += 1;
      stats_.meshInstances += static_cast<int>(count);
      stats_.triangles += mesh.vertexCount / 3 * static_cast<int>(count);
    };
    auto drawMeshes = [&](const PassState& pass) {
      const bool blended = pass.blend;
      ApplyPassState(pass);
      gl::UseProgram(m.meshProgram);
      gl::UniformMatrix4fv(m.meshViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
      gl::Uniform3fv(m.meshCamera, 1, &list.cameraPosition[0]);
      gl::Uniform3fv(m.meshSun, 1, &kSunDirection[0]);
      gl::Uniform3fv(m.meshSunColor, 1, &kSunColor[0]);
      gl::Uniform3fv(m.meshSky, 1, &kSkyColor[0]);
      gl::Uniform3fv(m.meshGround, 1, &kGroundColor[0]);
      std::size_t i = 0, n = m.order.size();
      while (i < n) {
        const auto& item = list.meshes[m.order[i]];
        std::size_t j = i + 1;
        while (j < n && list.meshes[m.order[j]].mesh == item.mesh &&
               list.meshes[m.order[j]].blended == item.blended)
          ++j;
        if (item.blended == blended) drawMeshRun(i, j - i, item.mesh);
        i = j;
      }
    };
    drawMeshes(kOpaqueMeshes);

    if (!m.blobs.empty()) {
      ApplyPassState(kShadows);
      Upload(m.shadowBuffer, m.shadowCapacity, m.blobs.data(),
             static_cast<GLsizeiptr>(m.blobs.size() * sizeof(Vec4)));
      gl::UseProgram(m.shadowProgram);
      gl::UniformMatrix4fv(m.shadowViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
      gl::BindBuffer(GL_ARRAY_BUFFER, m.cornerBuffer);
      gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
      gl::BindBuffer(GL_ARRAY_BUFFER, m.shadowBuffer);
      gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
      gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(m.blobs.size()));
      stats_.drawCalls += 1;
    }

    m.sprites.Clear();
    m.sprites.AddLines(list.lines, list.cameraPosition);
    drawSprites(viewProjection, kWorldSprites);

    drawMeshes(kBlendedMeshes);

    m.sprites.Clear();
    m.sprites.AddParticles(list.particles, list);
    drawSprites(viewProjection, kWorldSprites);

    // UI in the world stays readable in front of what stands between it and the camera.
    m.sprites.Clear();
    m.sprites.AddBillboards(list);
    drawSprites(viewProjection, kOverlay);
  }

  m.sprites.Clear();
  m.sprites.AddScreenUi(list);
  // The UI's pixels are laid out on the list's screen; the framebuffer may differ (a resize in flight).
  float uiWidth = static_cast<float>(list.viewportWidth > 0 ? list.viewportWidth : width);
  float uiHeight = static_cast<float>(list.viewportHeight > 0 ? list.viewportHeight : height);
  drawSprites(glm::ortho(0.0f, uiWidth, 0.0f, uiHeight, -1.0f, 1.0f), kOverlay);
  gl::DepthMask(GL_TRUE);
  gl::BindVertexArray(0);
  stats_.submitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void GlRenderer::Finish() {
  if (impl_->ready) gl::Finish();
}

// Reads the current framebuffer as tightly packed RGBA with the top row first. Returns false
// before Init has succeeded or for an empty size, leaving the vector as it was.
bool GlRenderer::ReadPixels(int width, int height, std::vector<unsigned char>& rgba) {
  if (!impl_->ready || width <= 0 || height <= 0) return false;
  std::size_t row = static_cast<std::size_t>(width) * 4;
  rgba.resize(row * static_cast<std::size_t>(height));
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (gl::GetError() != GL_NO_ERROR) return false;
  // GL's first row is the bottom one.
  std::vector<unsigned char> swap(row);
  // Swaps rows from both ends inwards. With 5 rows, 0 and 4 trade places, then 1 and 3, and the
  // middle one stays.
  for (int y = 0; y < height / 2; ++y) {
    unsigned char* top = rgba.data() + static_cast<std::size_t>(y) * row;
    unsigned char* bottom = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return true;
}

}  // namespace render
