#pragma once
// The GL state of one pass of a frame, applied in one call: depth test and writes, blending, and which
// vertex attributes the pass's shader reads, per vertex or per instance. Every pass of GlRenderer::Draw
// names its state instead of switching attributes on and off by hand.
#include "app/render/gl_api.h"

namespace render {

/// The vertex layouts of the renderer's shaders (their attribute locations).
enum class VertexLayout {
  kSprite,  ///< 0 position, 1 atlas coordinates, 2 colour; per vertex
  kMesh,    ///< 0 position, 1 colour per vertex; 2-5 world matrix columns, 6 tint per instance
  kShadow,  ///< 0 the quad's corner per vertex; 1 the blob (centre, radius) per instance
};

struct PassState {
  VertexLayout layout = VertexLayout::kSprite;
  bool depthTest = false;
  bool depthWrite = false;
  bool blend = true;
};

/// Attribute locations any layout uses.
inline constexpr GLuint kVertexAttributes = 7;

/// Sets the whole state of a pass on the bound vertex array.
void ApplyPassState(const PassState& state);

}  // namespace render
