#pragma once
// Trees built as the tree template builds them: InteractiveTree and its box collider on the root, a cross
// marker child, and a "Branches" child with an animator and TreeBranches whose crown variants are the
// children of an inactive "Crowns" root (inactive, so they never come alive, as templates never do).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/random.h"
#include "engine/render/animator.h"
#include "engine/render/register_render.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_world.h"
#include "game/network/interaction_controller.h"
#include "game/trees/interactive_tree.h"
#include "game/trees/tree_branches.h"
#include "support/test_world.h"

namespace game::test_support {

struct TreeWorldSetup {
  int trees = 1;
  int crownVariants = 3;
  std::uint64_t seed = 1;
  /// Trees whose root starts inactive (their set-up has not run when the test begins).
  bool inactive = false;
};

class TreeWorld {
 public:
  explicit TreeWorld(TreeWorldSetup setup = {}) : setup_(setup) {
    InteractiveTree::Register(registry_);
    TreeBranches::Register(registry_);
    world_ = std::make_unique<testing_support::TestWorld>(
        std::vector<testing_support::TestWorld::Build>{[this](engine::Scene& s) { Build(s); }}, &registry_);
    world().random().Seed(setup_.seed);
    scene_ = world().scenes().LoadSceneNow(0);
    // One frame has run, so game time moves on with the next one as it does in play.
    world_->Steps(1);
  }

  engine::World& world() { return world_->world(); }
  void Steps(int n) { world_->Steps(n); }
  engine::Object& root(int i) { return *scene_->Find(Name(i)); }
  InteractiveTree& tree(int i) { return *root(i).GetComponent<InteractiveTree>(); }
  engine::Object& cross(int i) { return *root(i).FindChild("Cross"); }
  engine::Object& branches(int i) { return *root(i).FindChild("Branches"); }
  engine::Animator& animator(int i) { return *branches(i).GetComponent<engine::Animator>(); }
  engine::BoxCollider& collider(int i) { return *root(i).GetComponent<engine::BoxCollider>(); }
  static std::string Name(int i) { return "Tree" + std::to_string(i); }

 private:
  void Build(engine::Scene& s) {
    FieldReader reader(s, registry_);
    engine::Object* crowns = s.CreateRoot("Crowns");
    crowns->SetActive(false);
    nlohmann::json meshes = nlohmann::json::array();
    for (int v = 0; v < setup_.crownVariants; ++v) {
      engine::Object* crown = crowns->CreateChild("Crown" + std::to_string(v));
      crown->transform().SetLocalPosition({0, 2.0f + static_cast<float>(v), 0});
      meshes.push_back("Crowns/Crown" + std::to_string(v));
    }
    for (int i = 0; i < setup_.trees; ++i) {
      const std::string name = Name(i);
      engine::Object* tree = s.CreateRoot(name);
      tree->transform().SetPosition({static_cast<float>(3 * i), 0, 0});
      auto* box = tree->AddComponent<engine::BoxCollider>();
      box->SetSize({0.6f, 3, 0.6f});
      box->SetCenter({0, 1.5f, 0});
      // Shown in the data: the tree hides it at set-up.
      tree->CreateChild("Cross");
      engine::Object* branches = tree->CreateChild("Branches");
      branches->AddComponent<engine::Animator>();
      reader.Apply(*branches->AddComponent<TreeBranches>(), "TreeBranches", {{"_meshes", meshes}});
      reader.Apply(*tree->AddComponent<InteractiveTree>(), "InteractiveTree",
                   {{"_collider", name}, {"_cross", name + "/Cross"}});
      if (setup_.inactive) tree->SetActive(false);
    }
    reader.ResolveAll();
  }

  TreeWorldSetup setup_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<testing_support::TestWorld> world_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace game::test_support
