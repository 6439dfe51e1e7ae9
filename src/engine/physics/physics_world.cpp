#include "engine/physics/physics_world.h"

namespace engine {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray&, float, LayerMask) { return std::nullopt; }
std::optional<RaycastHit> PhysicsWorld::Linecast(Vec3, Vec3, LayerMask) { return std::nullopt; }
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3, float, LayerMask) { return {}; }
void PhysicsWorld::SetBruteForce(bool) {}
void PhysicsWorld::Register(Collider&) {}
void PhysicsWorld::Unregister(Collider&) {}
void PhysicsWorld::MarkMoved(Collider&) {}
}  // namespace engine
