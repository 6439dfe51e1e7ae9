#pragma once
// A map with the real camera rig: houses with one order each, the order controller, a mount carrying
// the main camera, and a full-screen input surface holding the router, the camera controller and the
// zoom controller. The map is scene 1 beside an empty start scene, so it can be unloaded and loaded again.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/camera/i_camera_state.h"
#include "game/economy/order_controller.h"
#include "game/economy/order_world.h"
#include "game/network/interaction_controller.h"
#include "game/register_game_components.h"
#include "game/ui/ui_manager.h"
#include "support/test_world.h"

namespace game::camera_test {

struct CameraWorldSetup {
  /// World position of the camera mount.
  engine::Vec3 mount{0.0f, 28.0f, -20.0f};
  /// The camera's local height above the mount.
  float zoom = 10.0f;
  /// Houses "House0".., one order each, in this order.
  std::vector<engine::Vec3> houses;
  /// Scene fields of the CameraController beyond its mount.
  nlohmann::json controllerFields = nlohmann::json::object();

  CameraWorldSetup& Mount(engine::Vec3 v) { return mount = v, *this; }
  CameraWorldSetup& Zoom(float v) { return zoom = v, *this; }
  CameraWorldSetup& House(engine::Vec3 v) { return houses.push_back(v), *this; }
  CameraWorldSetup& ControllerField(const char* name, nlohmann::json value) {
    return controllerFields[name] = std::move(value), *this;
  }
};

class CameraWorld {
 public:
  explicit CameraWorld(CameraWorldSetup setup = CameraWorldSetup()) : setup_(std::move(setup)) {
    engine::RegisterEngineComponents(registry_);
    RegisterGameComponents(registry_);
    world_ = std::make_unique<testing_support::TestWorld>(
        std::vector<testing_support::TestWorld::Build>{nullptr, [this](engine::Scene& s) { Build(s); }},
        &registry_);
    world().scenes().LoadSceneNow(0);
    LoadMap();
  }

  engine::World& world() { return world_->world(); }
  void Steps(int n) { world_->Steps(n); }

  /// Loads the map again (after UnloadMap).
  void LoadMap() {
    map_ = world().scenes().LoadSceneNow(1)->ref();
    engine::Object* surface = scene().Find("InputCanvas/InputSurface");
    controller_ = engine::Handle<CameraController>(surface->GetComponent<CameraController>());
  }
  /// Unloads the map through the scene manager, as a map change does.
  void UnloadMap() {
    world().scenes().UnloadSceneAsync(map_);
    Steps(1);
  }

  engine::Scene& scene() { return *world().scenes().Resolve(map_); }
  /// Null once the map is gone.
  CameraController* controllerOrNull() { return controller_.get(); }
  CameraController& controller() { return *controller_.get(); }
  CameraZoomController& zoom() { return *surface().GetComponent<CameraZoomController>(); }
  InteractionController& router() { return *surface().GetComponent<InteractionController>(); }
  OrderController& orders() { return *scene().Find("Managers")->GetComponent<OrderController>(); }
  engine::Object& surface() { return *scene().Find("InputCanvas/InputSurface"); }
  engine::Transform& mount() { return scene().Find("CameraMount")->transform(); }
  engine::Transform& camera() { return scene().Find("CameraMount/Main Camera")->transform(); }
  engine::Transform& pole() { return scene().Find("Pole")->transform(); }
  engine::Transform& house(int i) { return scene().Find("House" + std::to_string(i))->transform(); }
  const char* StateName() {
    ICameraState* state = controller().CurrentState();
    return state ? state->Name() : "none";
  }

  /// Queues the orders and offers the first one, as the map's set-up does.
  void OfferFirstOrder() {
    orders().EnqueueOrders();
    orders().GenerateNextOrder();
  }
  /// What the touch blocker announces when it comes down.
  static void EnableInput() { UIManager::InputEnabled.Raise(true); }

  // Raw input, delivered at the next frame.
  void Press(engine::Vec2 at, int id = 0) { world().input().PointerDown(id, at); }
  void Move(engine::Vec2 to, int id = 0) { world().input().PointerMove(id, to); }
  void Release(engine::Vec2 at, int id = 0) { world().input().PointerUp(id, at); }

 private:
  void Build(engine::Scene& s) {
    test_support::FieldReader reader(s, registry_);
    nlohmann::json orders = nlohmann::json::array();
    for (std::size_t i = 0; i < setup_.houses.size(); ++i) {
      const std::string name = "House" + std::to_string(i);
      engine::Object* house = s.CreateRoot(name);
      house->transform().SetPosition(setup_.houses[i]);
      reader.Apply(*house->AddComponent<Building>(), "Building", {{"_poleType", 0}});
      orders.push_back(test_support::OrderJson({static_cast<int>(i)}, 100));
    }
    engine::Object* managers = s.CreateRoot("Managers");
    reader.Apply(*managers->AddComponent<OrderController>(), "OrderController", {{"_orders", orders}});

    engine::Object* mount = s.CreateRoot("CameraMount");
    mount->transform().SetPosition(setup_.mount);
    engine::Object* camera = mount->CreateChild("Main Camera");
    camera->transform().SetLocalPosition(engine::Vec3(0.0f, setup_.zoom, 0.0f));
    camera->transform().SetLocalRotation(engine::QuatFromEulerDegrees(engine::Vec3(60.0f, 0.0f, 0.0f)));
    camera->AddComponent<engine::Camera>();

    s.CreateRoot("Pole")->transform().SetPosition(engine::Vec3(4.0f, 0.0f, 3.0f));

    engine::Object* canvas = s.CreateRoot("InputCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* surface = canvas->CreateChild("InputSurface");
    auto* rect = surface->AddComponent<engine::UIRect>();
    rect->SetAnchorMin(engine::Vec2(0.0f));
    rect->SetAnchorMax(engine::Vec2(1.0f));
    rect->SetSizeDelta(engine::Vec2(0.0f));
    surface->AddComponent<engine::Image>()->SetColor(engine::Vec4(0.0f));
    surface->AddComponent<InteractionController>();
    nlohmann::json fields = setup_.controllerFields;
    fields["_cameraMount"] = "CameraMount";
    reader.Apply(*surface->AddComponent<CameraController>(), "CameraController", fields);
    reader.Apply(*surface->AddComponent<CameraZoomController>(), "CameraZoomController",
                 {{"_cam", "CameraMount/Main Camera"}, {"_minZoom", 5}, {"_maxZoom", 12}});
    reader.ResolveAll();
  }

  CameraWorldSetup setup_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<testing_support::TestWorld> world_;
  engine::SceneRef map_;
  engine::Handle<CameraController> controller_;
};

/// Within a hundredth of a millimetre of the map's units.
inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The share of the remaining distance a glide at `rate` per second covers in one frame of 1/60 s.
inline float FrameShare(float rate) { return rate / 60.0f; }

}  // namespace game::camera_test
