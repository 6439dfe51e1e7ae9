/*
 * Turns the description of a pass into GL calls: UseOf says for each layout which locations are
 * read and which step per instance, and ApplyPassState walks all the locations so that nothing set
 * by the previous pass leaks into the next.
 */
#include "app/render/pipeline_state.h"

namespace render {
namespace {

struct AttributeUse {
  bool enabled = false;
  bool perInstance = false;
};

AttributeUse UseOf(VertexLayout layout, GLuint location) {
  switch (layout) {
    case VertexLayout::kSprite:
      return {location < 3, false};
    case VertexLayout::kMesh:
      return {true, location >= 2};
    case VertexLayout::kShadow:
      return {location < 2, location == 1};
  }
  return {};
}

void Toggle(GLenum capability, bool on) {
  if (on)
    gl::Enable(capability);
  else
    gl::Disable(capability);
}

}  // namespace

void ApplyPassState(const PassState& state) {
  Toggle(GL_DEPTH_TEST, state.depthTest);
  if (state.depthTest) gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  Toggle(GL_BLEND, state.blend);
  for (GLuint i = 0; i < kVertexAttributes; ++i) {
    AttributeUse use = UseOf(state.layout, i);
    if (use.enabled)
      gl::EnableVertexAttribArray(i);
    else
      gl::DisableVertexAttribArray(i);
    // Set for disabled locations too: a mesh pass leaves a divisor of 1 on location 2, which a
    // sprite pass reads per vertex.
    gl::VertexAttribDivisor(i, use.perInstance ? 1 : 0);
  }
}

}  // namespace render
