#pragma once
// A mesh drawn with a material colour: one of the built-in primitives or a named mesh of the content.
#include <string>

#include "engine/render/mesh_id.h"
#include "engine/render/renderer.h"

namespace engine {

enum class PrimitiveMesh { kNone, kCube, kSphere, kCylinder, kCapsule, kPlane, kQuad };

/// The primitive a mesh name stands for ("cube", "sphere", "cylinder", "capsule", "plane", "quad");
/// kNone for any other name, which names a mesh of the content.
PrimitiveMesh PrimitiveByName(const std::string& mesh);

class MeshRenderer : public Renderer {
 public:
  /// Scene field "mesh"; empty draws nothing.
  const std::string& mesh() const { return mesh_; }
  void SetMesh(std::string mesh);
  /// The id of `mesh()`, resolved once when the renderer comes alive or its mesh is set.
  MeshId meshId() const;
  PrimitiveMesh primitive() const { return PrimitiveByName(mesh_); }

  static void Register(ComponentRegistry& registry);

 protected:
  void Awake() override;

 private:
  std::string mesh_;
  // Scene reading fills mesh_ directly; the id is taken at Awake or on first use.
  mutable MeshId meshId_ = kNoMesh;
  mutable bool meshIdKnown_ = false;
};

}  // namespace engine
