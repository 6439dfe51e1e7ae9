/*
 * Maps mesh names to primitives and caches each renderer's mesh id, so that drawing needs no name
 * look-up once the id is known.
 */
#include "engine/render/mesh_renderer.h"

#include <array>
#include <utility>

namespace engine {

PrimitiveMesh PrimitiveByName(const std::string& mesh) {
  static const std::array<std::pair<const char*, PrimitiveMesh>, 6> kPrimitives{{
      {"cube", PrimitiveMesh::kCube},
      {"sphere", PrimitiveMesh::kSphere},
      {"cylinder", PrimitiveMesh::kCylinder},
      {"capsule", PrimitiveMesh::kCapsule},
      {"plane", PrimitiveMesh::kPlane},
      {"quad", PrimitiveMesh::kQuad},
  }};
  for (const auto& [name, primitive] : kPrimitives)
    if (mesh == name) return primitive;
  return PrimitiveMesh::kNone;
}

void MeshRenderer::SetMesh(std::string mesh) {
  mesh_ = std::move(mesh);
  // Resolved from mesh_, since the argument has been moved from.
  meshId_ = MeshIdOf(mesh_);
  meshIdKnown_ = true;
}

MeshId MeshRenderer::meshId() const {
  // A mesh_ filled through the registered field bypasses SetMesh, so its id is still unresolved at
  // the first call.
  if (!meshIdKnown_) {
    meshId_ = MeshIdOf(mesh_);
    meshIdKnown_ = true;
  }
  return meshId_;
}

// Called for its side effect of filling the cache.
void MeshRenderer::Awake() { meshId(); }

void MeshRenderer::Register(ComponentRegistry& registry) {
  auto type = registry.Register<MeshRenderer>("MeshRenderer");
  type.Field("mesh", &MeshRenderer::mesh_);
  AddRendererFields(type);
}

}  // namespace engine
