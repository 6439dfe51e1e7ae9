/*
 * Makes a GlFrameRenderer and starts the GL renderer inside it, returning null when that fails.
 */
#include "app/host/gl_frame_renderer.h"

namespace host {

std::unique_ptr<GlFrameRenderer> GlFrameRenderer::Create(const std::filesystem::path& contentDir,
                                                         render::GlProcLoader loader, std::string* error) {
  // std::make_unique cannot reach the private constructor, hence the plain new.
  std::unique_ptr<GlFrameRenderer> renderer(new GlFrameRenderer());
  render::RendererConfig config;
  config.contentDir = contentDir;
  config.loader = loader;
  if (!renderer->gl_.Init(config, error)) return nullptr;
  return renderer;
}

}  // namespace host
