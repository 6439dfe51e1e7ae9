/*
 * Passes one registry to the Register function of each component type included here; the draw
 * list's Kinds can match by type only those its registry holds.
 */
#include "engine/render/register_render.h"

#include "engine/registry/component_registry.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  MeshRenderer::Register(registry);
  LineRenderer::Register(registry);
  Animator::Register(registry);
  ParticleSystem::Register(registry);
  Camera::Register(registry);
}

}  // namespace engine
