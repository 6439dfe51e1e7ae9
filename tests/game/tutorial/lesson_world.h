/*
 * Turns a few switches into a whole map and runs it in a real engine world, so that lesson tests
 * can play through a tutorial. LessonMapDoc writes the map as JSON from a LessonSetup; LessonWorld
 * keeps that document, loads it as its only scene and initialises the stations. Objects refer to
 * each other by path, and the accessors use the same paths, so a renamed object must be changed in
 * both places. No order is queued by the constructor: a test calls OfferFirstOrder first, then
 * CompleteCurrentOrder to move on.
 */
#pragma once
// A map for the lesson tests, written as scene data and read by the scene reader with the shipped
// templates: houses under orders, a yellow and a blue station with the pole pool, a tree, the camera rig
// with its default and tutorial camera controllers, the mode buttons, the caption panel, the hand with
// its screen anchor, a path of way points and the map's tutorial controller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/content_pack.h"
#include "engine/data/scene_reader.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"
#include "game/network/electric_stations_manager.h"
#include "game/network/interaction_controller.h"
#include "game/trees/interactive_tree.h"
#include "game/tutorial/hand_controller.h"
#include "game/tutorial/tutorial_controller.h"
#include "game/ui/tutorial_text_panel.h"
#include "game/ui/ui_manager.h"
#include "tutorial_registry.h"

namespace game::tutorial_test {

using Json = nlohmann::json;

// The switches that differ between tests; the rest of the map is fixed. The map number should be
// 0, 1 or 2, and the house indices 0 to 3. With map 0 there is no controller, so tutorial() and
// Current() must not be called.
struct LessonSetup {
  /// 1: FirstMapTutorialController, 2: SecondMapTutorialController, 0: none.
  int map = 1;
  /// The houses of each order, by index ("House0", ...); four houses exist.
  std::vector<std::vector<int>> orders{{0}, {1}, {2, 3}};
  /// Which camera controller's object is active when the map opens.
  bool tutorialCameraActive = false;
  /// Scene fields of the map controller to leave out.
  std::vector<std::string> withoutFields = {};
  /// A TutorialSaveDataHandler beside the map controller.
  bool saveHandler = false;
};

// In these literals a list whose entries are all pairs starting with a string becomes a JSON
// object, and other lists become arrays. That is why a component list opens with three braces: the
// array, the component and its first pair.
inline Json Obj(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// Works on its own copy and returns it, so calls can be nested inside the literals; Hidden does
// the same.
inline Json At(Json o, float x, float y, float z) {
  o["position"] = {x, y, z};
  return o;
}
inline Json Hidden(Json o) {
  o["active"] = false;
  return o;
}
inline Json Rect(Json anchored = {0, 0}) {
  return {{"type", "UIRect"}, {"anchoredPosition", std::move(anchored)}, {"sizeDelta", {150, 150}}};
}
// Anchors at opposite corners with no extra size: the rectangle fills its parent.
inline Json FullRect() {
  return {{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

// Builds the map root by root. References are full paths from a root, such as Managers/Orders,
// even between an object and its own child, so moving an object in the tree means changing each
// path that names it.
inline Json LessonMapDoc(const LessonSetup& o) {
  Json roots = Json::array();
  // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height at which the
  // houses, stations and tree stand.
  Json ground = At(
      Obj("Ground", {{{"type", "BoxCollider"}, {"center", {0, -0.5, 0}}, {"size", {200, 1, 200}}}}), 0, 0, 0);
  // The same name stands in the _groundMask of the input surface's InteractionController; the two
  // must agree.
  ground["layer"] = "Ground";
  roots.push_back(ground);

  Json orders = Json::array();
  // Each inner list becomes one order worth 500. The default third entry {2, 3} gives an order for
  // Houses/House2 and Houses/House3, which needs both powered.
  for (const auto& houses : o.orders) {
    Json list = Json::array();
    for (int h : houses) list.push_back("Houses/House" + std::to_string(h));
    orders.push_back({{"_buildingsToPower", list}, {"_winMoney", 500}});
  }
  // Pool and Stations name each other, so no order of the two would let every reference point to
  // an object already listed.
  roots.push_back(Obj("Managers", Json::array(),
                      {Obj("Orders", {{{"type", "OrderController"}, {"_orders", orders}}}),
                       Obj("Pool", {{{"type", "ElectricPolePool"},
                                     {"_yellowPole", "template:yellow_pole"},
                                     {"_bluePole", "template:blue_pole"},
                                     {"_redPole", "template:red_pole"},
                                     {"_stationManager", "Managers/Stations"}}}),
                       Obj("Stations", {{{"type", "ElectricStationsManager"},
                                         {"_electricStations", {"Stations/Yellow", "Stations/Blue"}},
                                         {"_pool", "Managers/Pool"}}})}));

  Json houses = Json::array();
  // Only x comes from this table; z is 4 + i, which puts House2 at (8, 0, 6). All four houses have
  // pole type 0, the type of the yellow station.
  const float houseX[] = {-6.0f, 5.0f, 8.0f, -9.0f};
  for (int i = 0; i < 4; ++i) {
    const std::string path = "Houses/House" + std::to_string(i);
    houses.push_back(At(Obj("House" + std::to_string(i),
                            {{{"type", "Building"},
                              {"_poleType", 0},
                              {"_boltSign", path + "/BoltSign"},
                              {"_homeLight", path + "/HomeLight"}}},
                            {At(Obj("Target"), 0, 1.6f, 0), Obj("BoltSign"), Obj("HomeLight")}),
                        houseX[i], 0, 4.0f + static_cast<float>(i)));
  }
  roots.push_back(Obj("Houses", Json::array(), houses));

  // The entry names targets below the station but does not list them as children: it relies on the
  // electric_station template for them. Type 0 is used for Yellow and 1 for Blue.
  auto station = [](const std::string& name, int type, float x) {
    Json s = At(
        Obj(name,
            {{{"type", "ElectricStation"},
              {"_poleType", type},
              {"_obstacleMask", {"Obstacle"}},
              {"_targets", {"Stations/" + name + "/Targets/Left", "Stations/" + name + "/Targets/Right"}}}}),
        x, 0, -2.0f);
    s["template"] = "electric_station";
    return s;
  };
  roots.push_back(Obj("Stations", Json::array(), {station("Yellow", 0, 0.0f), station("Blue", 1, 6.0f)}));
  Json tree = At(Obj("Tree0"), 3.0f, 0, 3.0f);
  // The entry has no components of its own; the InteractiveTree that tree() returns has to come
  // from this template.
  tree["template"] = "tree";
  roots.push_back(Obj("Trees", Json::array(), {tree}));

  // The height of 10 lies inside the zoom limits of 5 to 12 given to both surfaces below.
  Json camera = At(Obj("Main Camera", {{{"type", "Camera"}}}), 0, 10, 0);
  camera["rotation"] = {60, 0, 0};
  // Builds one of the two input surfaces. Both drive the same mount and the same camera, but only
  // the default one carries the InteractionController, so pole and tree input exists on that
  // surface alone.
  auto surface = [](const std::string& name, bool router) {
    Json components = {FullRect(), {{"type", "Image"}, {"color", {0, 0, 0, 0}}}};
    if (router)
      components.push_back({{"type", "InteractionController"},
                            {"_groundMask", {"Ground"}},
                            {"_interactiveMask", {"Interactive", "Obstacle"}}});
    components.push_back({{"type", "CameraController"}, {"_cameraMount", "CameraRig/CameraMount"}});
    components.push_back({{"type", "CameraZoomController"},
                          {"_cam", "CameraRig/CameraMount/Main Camera"},
                          {"_minZoom", 5},
                          {"_maxZoom", 12}});
    return Obj(name, components);
  };
  Json defaultSurface = surface("InputSurface", true);
  Json tutorialSurface = surface("TutorialSurface", false);
  // Exactly one surface is hidden. Were both active, two camera controllers and two zoom
  // controllers would work on the same mount and camera.
  if (o.tutorialCameraActive)
    defaultSurface = Hidden(defaultSurface);
  else
    tutorialSurface = Hidden(tutorialSurface);
  // Sorting order -100 keeps the full-size input surfaces behind the buttons at 10 and the screen
  // hand at 20.
  roots.push_back(Obj("CameraRig", Json::array(),
                      {At(Obj("CameraMount", Json::array(), {camera}), 0, 28, -20),
                       Obj("InputCanvas", {{{"type", "Canvas"}, {"sortingOrder", -100}}, FullRect()},
                           {defaultSurface, tutorialSurface})}));

  Json modePanel = Obj(
      "ModePanel", {Rect({0, 30})},
      {Obj("Yellow", {Rect({-255, 0})}), Obj("Blue", {Rect({-85, 0})}), Obj("Chainsaw", {Rect({255, 0})})});
  // The component sits on Caption while its _panel is the child, so the panel can be hidden
  // without switching off the object that controls it. Caption() checks that same child.
  Json caption =
      Obj("Caption", {FullRect(), {{"type", "TutorialTextPanel"}, {"_panel", "UI/Caption/Panel"}}},
          {Obj("Panel", {FullRect()}, {Obj("Line", {FullRect(), {{"type", "Text"}, {"text", ""}}})})});
  roots.push_back(Obj("UI", {{{"type", "Canvas"}, {"sortingOrder", 10}}, FullRect()}, {modePanel, caption}));
  // Row has the same rectangle as ModePanel. Hovering copies a button's anchored position
  // unchanged, so equal parents make the screen hand land on the button itself.
  roots.push_back(Obj("Overlay", {{{"type", "Canvas"}, {"sortingOrder", 20}}, FullRect()},
                      {Obj("Row", {Rect({0, 30})},
                           {Hidden(Obj("ScreenHand", {Rect(), {{"type", "HandMount"}}},
                                       {Obj("Art", {{{"type", "Animator"}}})}))})}));

  // The hand as a whole starts hidden, but WorldHand is not hidden itself: its activeSelf can be
  // true while nothing shows. A test for a visible hand should look at handObject() too.
  Json hand = Hidden(Obj("Hand",
                         {{{"type", "HandController"},
                           {"_cameraMount", "CameraRig/CameraMount"},
                           {"_worldHand", "Tutorial/Hand/WorldHand"},
                           {"_uiHandMount", "Overlay/Row/ScreenHand"}}},
                         {Obj("WorldHand", {{{"type", "Animator"}, {"defaultState", "Idle"}}})}));
  // The three points lie on one line, each (2, 0, 3) from the one before. Only the second map's
  // controller refers to them.
  Json wayPoints = Obj("WayPoints", Json::array(),
                       {At(Obj("P0"), -2, 0, 0), At(Obj("P1"), 0, 0, 3), At(Obj("P2"), 2, 0, 6)});
  Json tutorial = Obj("Tutorial", Json::array(), {hand, wayPoints});
  Json fields = Json::object();
  if (o.map == 1) {
    // Three of these fields name InputSurface, which carries the zoom, camera and interaction
    // components together.
    fields = {{"type", "FirstMapTutorialController"},
              {"_orderController", "Managers/Orders"},
              {"_camZoomController", "CameraRig/InputCanvas/InputSurface"},
              {"_camMount", "CameraRig/CameraMount"},
              {"_station", "Stations/Yellow"},
              {"_handController", "Tutorial/Hand"},
              {"_defaultCamController", "CameraRig/InputCanvas/InputSurface"},
              {"_tutorialCameraController", "CameraRig/InputCanvas/TutorialSurface"},
              {"_interactionController", "CameraRig/InputCanvas/InputSurface"},
              {"_uiCutTreeButton", "UI/ModePanel/Chainsaw"},
              {"_treePosition", "Trees/Tree0"},
              {"_tutorialTextPanel", "UI/Caption"}};
  } else if (o.map == 2) {
    // Some names differ from the first map's for the same object: _cameraMount here is _camMount
    // there, and _zoomController is _camZoomController.
    fields = {{"type", "SecondMapTutorialController"},
              {"_orderController", "Managers/Orders"},
              {"_handController", "Tutorial/Hand"},
              {"_blueButton", "UI/ModePanel/Blue"},
              {"_zoomController", "CameraRig/InputCanvas/InputSurface"},
              {"_pool", "Managers/Pool"},
              {"_tutorialTextPanel", "UI/Caption"},
              {"_blueStation", "Stations/Blue"},
              {"_wayPoints", {"Tutorial/WayPoints/P0", "Tutorial/WayPoints/P1", "Tutorial/WayPoints/P2"}},
              {"_camController", "CameraRig/InputCanvas/InputSurface"},
              {"_tutorialCamController", "CameraRig/InputCanvas/TutorialSurface"},
              {"_cameraMount", "CameraRig/CameraMount"},
              {"_yellowButton", "UI/ModePanel/Yellow"}};
  }
  // Erasing a name that is not present does nothing, so a field spelled as on the other map, or
  // mistyped, stays in the scene without any error.
  for (const auto& f : o.withoutFields) fields.erase(f);
  if (o.map != 0) tutorial["components"].push_back(fields);
  if (o.saveHandler)
    tutorial["components"].push_back(
        {{"type", "TutorialSaveDataHandler"}, {"_orderController", "Managers/Orders"}});
  roots.push_back(tutorial);
  return {{"objects", roots}};
}

// A running world with one lesson map in it. The scene builder captures this object, so it must
// not be moved after construction. Find reports a missing path by throwing, but the component
// accessors dereference their result unchecked.
class LessonWorld {
 public:
  explicit LessonWorld(LessonSetup setup = {}) : doc_(LessonMapDoc(setup)) {
    engine::ContentPack pack = engine::LoadContentPack(WF_CONTENT_DIR);
    // The process id keeps test programs running side by side apart, and the serial number does
    // the same for several worlds within one process.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("wf-lessons-" + std::to_string(::getpid()) + "-" + std::to_string(++Serial()));
    engine::WorldConfig config = engine::MakeWorldConfig(pack, &Registry(), dataDir_, 1);
    // Replaces the scene list with a single entry whose builder reads doc_, so index 0 below is
    // the lesson map. The content pack is still needed for the templates the map names.
    config.sceneList = {"lessons"};
    config.sceneBuilder = [this](int, const std::string&, engine::Scene& s) {
      engine::ReadScene(s.world(), doc_, "lessons", s);
    };
    world_ = std::make_unique<engine::World>(std::move(config));
    // Set before the scene loads, so anything that reads the money while loading already sees
    // 5000.
    MoneyStats::Of(*world_).SetMoney(5000);
    scene_ = world_->scenes().LoadSceneNow(0);
    // Has to follow the load, because Find looks the object up through scene_.
    Find("Managers/Stations").GetComponent<ElectricStationsManager>()->InitStations(std::nullopt);
  }
  ~LessonWorld() {
    // The world goes first, so that nothing in it can still use the data directory when the files
    // are removed. The error code overload does not throw; a directory that cannot be deleted will
    // not fail the test.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  engine::World& world() { return *world_; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world_->Step();
  }
  engine::Object& Find(const std::string& path) {
    engine::Object* o = scene_->Find(path);
    // The exception carries the path, so a mistyped name ends the test with a readable message
    // instead of a null dereference.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  engine::Transform& T(const std::string& path) { return Find(path).transform(); }

  // Asks for the common base type, so the same accessor serves the controllers of both maps.
  TutorialController& tutorial() { return *Find("Tutorial").GetComponent<TutorialController>(); }
  /// The current lesson's class name, or "none".
  std::string Current() {
    ITutorial* t = tutorial().CurrentTutorial();
    return t ? t->Name() : "none";
  }
  OrderController& orders() { return *Find("Managers/Orders").GetComponent<OrderController>(); }
  ElectricPolePool& pool() { return *Find("Managers/Pool").GetComponent<ElectricPolePool>(); }
  ElectricStation& station(const std::string& name) {
    return *Find("Stations/" + name).GetComponent<ElectricStation>();
  }
  InteractiveTree& tree() { return *Find("Trees/Tree0").GetComponent<InteractiveTree>(); }
  InteractionController& router() {
    return *Find("CameraRig/InputCanvas/InputSurface").GetComponent<InteractionController>();
  }
  engine::Object& defaultSurface() { return Find("CameraRig/InputCanvas/InputSurface"); }
  engine::Object& tutorialSurface() { return Find("CameraRig/InputCanvas/TutorialSurface"); }
  CameraController& defaultCam() { return *defaultSurface().GetComponent<CameraController>(); }
  CameraController& tutorialCam() { return *tutorialSurface().GetComponent<CameraController>(); }
  CameraZoomController& zoom() { return *defaultSurface().GetComponent<CameraZoomController>(); }
  engine::Transform& mount() { return T("CameraRig/CameraMount"); }
  HandController& hand() { return *Find("Tutorial/Hand").GetComponent<HandController>(); }
  engine::Object& handObject() { return Find("Tutorial/Hand"); }
  engine::Object& worldHand() { return Find("Tutorial/Hand/WorldHand"); }
  engine::Object& screenHand() { return Find("Overlay/Row/ScreenHand"); }
  std::string WorldGesture() { return worldHand().GetComponent<engine::Animator>()->currentState(); }
  std::string ScreenGesture() {
    return Find("Overlay/Row/ScreenHand/Art").GetComponent<engine::Animator>()->currentState();
  }
  TutorialTextPanel& panel() { return *Find("UI/Caption").GetComponent<TutorialTextPanel>(); }
  /// The caption on screen, or "" while the panel is hidden.
  std::string Caption() {
    // Reads the text only while the panel is shown, so a line left over in a hidden panel does not
    // count as a caption.
    return Find("UI/Caption/Panel").activeSelf()
               ? Find("UI/Caption/Panel/Line").GetComponent<engine::Text>()->text()
               : "";
  }

  /// Puts the camera at `value` above the mount and opens the zoom limits around it, so that the zoom
  /// controller's own steps keep it there.
  void SetZoom(float value, float min = 5.0f, float max = 50.0f) {
    // Both controllers act on the one camera, and a lesson may switch between the surfaces, so the
    // hidden one needs the same limits. The default range of 5 to 50 is wider than the scene's 5
    // to 12; the value should lie between min and max.
    for (CameraZoomController* z : {&zoom(), tutorialSurface().GetComponent<CameraZoomController>()})
      z->SetClampValues(min, max);
    engine::Transform& cam = T("CameraRig/CameraMount/Main Camera");
    cam.SetLocalPosition(engine::Vec3(0.0f, value, 0.0f));
  }

  /// Queues the orders and offers the first, as the map's set-up does.
  void OfferFirstOrder() {
    // The queue must be filled before the first order can be taken from it.
    orders().EnqueueOrders();
    orders().GenerateNextOrder();
  }
  /// Powers every building of the current order, which completes it, and offers the next one.
  void CompleteCurrentOrder(bool offerNext = true) {
    // Needs a current order, so OfferFirstOrder has to come before. With the default setup the
    // third call powers House2 and House3. Pass false to look at the state between two orders,
    // before the next is offered.
    for (Building* b : orders().CurrentOrder()->BuildingsToPower()) b->PowerBuilding(false);
    if (offerNext) orders().GenerateNextOrder();
  }
  /// A press on the tree as the router receives it from the input surface.
  void PressTree() {
    engine::Camera* camera = world_->mainCamera();
    const engine::Vec3 screen =
        camera->WorldToScreenPoint(tree().transform().position() + engine::Vec3(0, 1.5f, 0));
    engine::PointerEvent e;
    e.position = engine::Vec2(screen.x, screen.y);
    // Equal press and current positions describe a press that has not been dragged. The event goes
    // straight to the router, without any search for the surface under the pointer.
    e.pressPosition = e.position;
    router().OnPointerDown(e);
  }
  void ReleasePointer() { router().OnPointerUp(engine::PointerEvent()); }
  /// A blue pole handed out by the pool and standing at `at`.
  ElectricPole& StandBluePole(engine::Vec3 at) {
    ElectricPole* pole = pool().GetPole(InteractionMode::BluePolePlant);
    // The helper switches the pole on itself and then places it, so a test gets a standing pole
    // without going through the planting input.
    pole->object().SetActive(true);
    pole->transform().SetPosition(at);
    return *pole;
  }

 private:
  static int& Serial() {
    // Shared by all worlds of the process and raised before use, so the first directory name ends
    // in 1.
    static int serial = 0;
    return serial;
  }
  // Declared before world_, so it is built earlier and destroyed later than the world whose
  // builder reads it.
  Json doc_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
  // Belongs to the world and is not freed here; it must not be used once world_ has been reset.
  engine::Scene* scene_ = nullptr;
};

// Compares axis by axis with the same tolerance for each. It is inline because several test files
// may include this header.
inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace game::tutorial_test
