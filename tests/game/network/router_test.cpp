// The interaction router: which presses it accepts, what it calls on the held object, and what it
// tells the camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_rect.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_world.h"
#include "game/network/interaction_controller.h"
#include "game/trees/interactive_tree.h"
#include "game/trees/tree_branches.h"
#include "support/test_world.h"

namespace game {
namespace {

// Presses, drags and releases go into an InteractionController that lives in a small scene built
// in code, and the tests compare what comes out: the held object, the calls it received, the
// transforms announced and the money left. RouterWorld builds the scene, the Probe in it writes
// each call into a CallLog, and a subscription collects the announced names. Most tests call the
// pointer handlers directly with hand-made events; the last one goes through the InputSystem and
// the UI surface. A gesture runs press, drag start, drags, release, and the router keeps the held
// object between these calls, so their order decides each result.
constexpr int kGroundLayer = 8;
// The router takes masks, not layer numbers: Build shifts these two, so 8 becomes 1 << 8 = 256 and
// 9 becomes 1 << 9 = 512.
constexpr int kInteractiveLayer = 9;

// What the router called, kept outside the probe so that it survives the probe's destruction.
struct CallLog {
  // Both vectors grow together in Record, so calls[i] and data[i] describe the same call.
  std::vector<std::string> calls;
  std::vector<InteractionData> data;
};

// A touchable object that records its calls; with `makesChild` its press creates the child it then
// names as its transform of interest, as a station's press does.
class Probe : public engine::Component, public IInteractiveGO {
 public:
  // Null until RouterWorld sets it after loading the scene. Record uses it without a check, so no
  // interaction may reach the probe before that.
  CallLog* log = nullptr;
  bool makesChild = false;
  engine::Object* child = nullptr;

  // The answer changes during a press when `makesChild` is set: before BeginInteract it is the
  // probe's own transform, afterwards the child's. A caller that asks too early gets the wrong
  // one.
  engine::Transform* TransformOfInterest() override { return child ? &child->transform() : &transform(); }
  void BeginInteract(const InteractionData& d) override {
    Record("Begin", d);
    // The `!child` test keeps repeated presses from creating further children, so `child` stays
    // the one from the first press.
    if (makesChild && !child) child = object().CreateChild("Child");
  }
  void ContinueInteract(const InteractionData& d) override { Record("Continue", d); }
  void EndInteract(const InteractionData& d) override { Record("End", d); }
  void CancelInteract(const InteractionData& d) override { Record("Cancel", d); }

 private:
  // Joins the call and the mode into one string such as "Begin:TreeCut", so a single comparison of
  // `calls` checks the kind, the order and the mode of each call.
  void Record(const char* what, const InteractionData& d) {
    log->calls.push_back(std::string(what) + ":" + ToString(d.mode));
    log->data.push_back(d);
  }
};

engine::BoxCollider* AddBox(engine::Object& o, engine::Vec3 size, engine::Vec3 center = engine::Vec3(0.0f)) {
  auto* box = o.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  return box;
}

// A camera 30 units above the origin looking straight down, ground at y = 0, a probe at (-4, 0, 0), an
// uncut tree at (4, 0, 0) and a cut one at (0, 0, 4), and the router on a full-screen input surface.
class RouterWorld {
 public:
  RouterWorld() {
    // Both types have to be registered before Build runs, because the FieldReader there is handed
    // this registry to set their fields.
    InteractionController::Register(registry_);
    InteractiveTree::Register(registry_);
    world_ = std::make_unique<testing_support::TestWorld>(
        std::vector<testing_support::TestWorld::Build>{[this](engine::Scene& s) { Build(s); }}, &registry_);
    // Loading runs Build, so the lookups below find their objects only after this line.
    scene_ = world_->world().scenes().LoadSceneNow(0);
    router_ = scene_->Find("Canvas/InputSurface")->GetComponent<InteractionController>();
    probe_ = scene_->Find("Probe")->GetComponent<Probe>();
    probe_->log = &log;
    // Build makes both trees alike; this call is what makes them differ. It comes after loading,
    // when the fields of the tree have been resolved.
    scene_->Find("CutTree")->GetComponent<InteractiveTree>()->Cut(false);
    // A null transform is a real announcement, not an absence of one. Storing it as "none" lets a
    // test tell "told to follow nothing" from "told nothing".
    router_->InteractiveTargetTransformChanged.Subscribe(
        life_, [this](engine::Transform* t) { announced.push_back(t ? t->object().name() : "none"); });
  }

  engine::World& world() { return world_->world(); }
  InteractionController& router() { return *router_; }
  Probe& probe() { return *probe_; }
  InteractiveTree& tree(const std::string& name) {
    return *scene_->Find(name)->GetComponent<InteractiveTree>();
  }
  engine::Object* Find(const std::string& path) { return scene_->Find(path); }

  engine::Vec2 ScreenOf(engine::Vec3 p) { return engine::Vec2(world().mainCamera()->WorldToScreenPoint(p)); }
  // Carries the world point exactly as given, without casting a ray. That is why the press tests
  // can compare positions with plain equality, while positions that come from a ray need a
  // tolerance.
  engine::PointerEvent EventAt(engine::Vec3 worldPoint) {
    engine::PointerEvent e;
    e.position = ScreenOf(worldPoint);
    e.worldPosition = worldPoint;
    e.hasWorldPosition = true;
    return e;
  }
  // Leaves the world point unset, so a position that a drag passes on must come from the router's
  // own ray through this screen point.
  engine::PointerEvent EventAtScreen(engine::Vec2 screen) {
    engine::PointerEvent e;
    e.position = screen;
    return e;
  }

  // Declared before `world_` and therefore destroyed after it, so the probe's pointer to it stays
  // valid while the world is torn down.
  CallLog log;
  std::vector<std::string> announced;

 private:
  void Build(engine::Scene& s) {
    test_support::FieldReader reader(s, registry_);
    engine::Object* cam = s.CreateRoot("Main Camera");
    cam->transform().SetPosition({0, 30, 0});
    cam->transform().SetRotation(engine::QuatFromEulerDegrees({90, 0, 0}));
    cam->AddComponent<engine::Camera>();

    engine::Object* ground = s.CreateRoot("Ground");
    ground->SetLayer(kGroundLayer);
    // A box 1 high with its centre 0.5 below the object has its top face at -0.5 + 0.5 = 0, the
    // ground height the tests count on. It reaches 20 units from the origin in x and z.
    AddBox(*ground, {40, 1, 40}, {0, -0.5f, 0});

    engine::Object* probe = s.CreateRoot("Probe");
    probe->SetLayer(kInteractiveLayer);
    probe->transform().SetPosition({-4, 0, 0});
    AddBox(*probe, {1, 2, 1}, {0, 1, 0});
    probe->AddComponent<Probe>();

    for (const char* name : {"Tree", "CutTree"}) {
      engine::Object* tree = s.CreateRoot(name);
      tree->SetLayer(kInteractiveLayer);
      tree->transform().SetPosition(std::string(name) == "Tree" ? engine::Vec3(4, 0, 0)
                                                                : engine::Vec3(0, 0, 4));
      AddBox(*tree, {1, 3, 1}, {0, 1.5f, 0});
      tree->CreateChild("Branches")->AddComponent<TreeBranches>();
      reader.Apply(*tree->AddComponent<InteractiveTree>(), "InteractiveTree", {{"_collider", name}});
    }

    // A collider on no layer the router looks at: presses on it hold nothing.
    engine::Object* rock = s.CreateRoot("Rock");
    rock->transform().SetPosition({0, 0, -4});
    AddBox(*rock, {1, 2, 1}, {0, 1, 0});

    engine::Object* canvas = s.CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* surface = canvas->CreateChild("InputSurface");
    auto* rect = surface->AddComponent<engine::UIRect>();
    // Anchors in opposite corners with no extra size stretch the surface over the whole canvas, so
    // a pointer at any screen position meets it.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // With alpha 0 the image shows nothing but still receives the pointer, which the test through
    // the InputSystem depends on.
    surface->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    reader.Apply(*surface->AddComponent<InteractionController>(), "InteractionController",
                 {{"_groundMask", 1 << kGroundLayer}, {"_interactiveMask", 1 << kInteractiveLayer}});
    // Stays last: the names handed to Apply are looked up when the objects of the scene exist.
    reader.ResolveAll();
  }

  // The world holds a pointer to this registry, so it is declared first and destroyed after the
  // world.
  engine::ComponentRegistry registry_;
  std::unique_ptr<testing_support::TestWorld> world_;
  engine::Scene* scene_ = nullptr;
  InteractionController* router_ = nullptr;
  Probe* probe_ = nullptr;
  // Declared last and so destroyed first: the subscription that writes to `announced` ends before
  // the router goes away with the world.
  engine::Lifetime life_;
};

class RouterTest : public ::testing::Test {
 protected:
  // Runs after `w` is fully built, so each test starts from exactly 1000, whatever happened to the
  // money while the scene was set up.
  void SetUp() override { MoneyStats::Of(w.world()).SetMoney(1000); }
  RouterWorld w;
};

// The tops follow from the boxes in Build: the probe's box is 2 high and centred at 1, so its top
// is at 2; a tree's is 3 high and centred at 1.5, so its top is at 3.
const engine::Vec3 kProbeTop(-4, 2, 0);
const engine::Vec3 kTreeTop(4, 3, 0);
const engine::Vec3 kCutTreeTop(0, 3, 4);
const engine::Vec3 kRockTop(0, 2, -4);
// Within the 20 units that the ground reaches and clear of all the boxes, so a ray here finds
// ground and nothing else.
const engine::Vec3 kBareGround(8, 0, 8);

struct PressCase {
  const char* name;
  InteractionMode mode;
  engine::Vec3 point;
  const char* held;  // object whose component is held after the press, or null
  // Filled by the Probe alone. A tree that is pressed and held leaves this empty, so tree cases
  // are told apart by `held` and IsCut instead.
  std::vector<std::string> calls;
};

class RouterPressTest : public RouterTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(RouterPressTest, HoldsOnlyWhatTheModeAllowsAndPassesTheModeAndPressPoint) {
  const PressCase& c = GetParam();
  w.router().SetInteractionMode(c.mode);
  const bool treeWasCut = w.tree("Tree").IsCut();
  w.router().OnPointerDown(w.EventAt(c.point));

  IInteractiveGO* held = w.router().CurrentInteractive();
  if (c.held) {
    ASSERT_NE(held, nullptr);
    // The interface gives no access to the object's name, so the pointer is cast across to the
    // component base of the same object.
    EXPECT_EQ(dynamic_cast<engine::Component*>(held)->object().name(), c.held);
  } else {
    EXPECT_EQ(held, nullptr);
  }
  EXPECT_EQ(w.log.calls, c.calls);
  // Guards the index: cases that end on a tree, or on nothing, leave the log empty.
  if (!w.log.data.empty()) {
    EXPECT_EQ(w.log.data[0].InteractionPosition, c.point);
  }
  // A tree reaches BeginInteract only in chainsaw mode, and then it is cut.
  EXPECT_EQ(w.tree("Tree").IsCut(), treeWasCut || (c.held && std::string(c.held) == "Tree"));
}

// The rows change one thing at a time. The probe is taken in each of the four modes tried, Null
// included, so the mode filter concerns trees. The same tree is refused in three modes and taken
// in TreeCut, and a tree already cut is refused even then. The rock and the bare ground show that
// a press may also find nothing to hold.
INSTANTIATE_TEST_SUITE_P(
    Filters, RouterPressTest,
    ::testing::Values(
        PressCase{
            "ProbeYellow", InteractionMode::YellowPolePlant, kProbeTop, "Probe", {"Begin:YellowPolePlant"}},
        PressCase{"ProbeRed", InteractionMode::RedPolePlant, kProbeTop, "Probe", {"Begin:RedPolePlant"}},
        PressCase{"ProbeChainsaw", InteractionMode::TreeCut, kProbeTop, "Probe", {"Begin:TreeCut"}},
        PressCase{"ProbeNull", InteractionMode::Null, kProbeTop, "Probe", {"Begin:Null"}},
        PressCase{"TreeYellow", InteractionMode::YellowPolePlant, kTreeTop, nullptr, {}},
        PressCase{"TreeBlue", InteractionMode::BluePolePlant, kTreeTop, nullptr, {}},
        PressCase{"TreeNull", InteractionMode::Null, kTreeTop, nullptr, {}},
        PressCase{"TreeChainsaw", InteractionMode::TreeCut, kTreeTop, "Tree", {}},
        PressCase{"CutTreeChainsaw", InteractionMode::TreeCut, kCutTreeTop, nullptr, {}},
        PressCase{"RockOffTheMask", InteractionMode::YellowPolePlant, kRockTop, nullptr, {}},
        PressCase{"BareGround", InteractionMode::YellowPolePlant, kBareGround, nullptr, {}}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// A finger is wider than what it presses: a press near a station or a pole takes it, measured in dp
// from where its centre is drawn, the same on a screen three times denser.
struct NearPressCase {
  const char* name;
  engine::Vec2 offsetDp;  // from the probe's drawn centre
  float pixelRatio;
  bool taken;
};

class RouterNearPressTest : public RouterTest, public ::testing::WithParamInterface<NearPressCase> {};

TEST_P(RouterNearPressTest, APressWithinTheFingersReachOfTheCentreTakesIt) {
  const NearPressCase& c = GetParam();
  w.world().SetScreenSize(static_cast<int>(720 * c.pixelRatio), static_cast<int>(1280 * c.pixelRatio),
                          c.pixelRatio);
  const engine::Vec2 centre = w.ScreenOf(engine::Vec3(-4, 1, 0));
  w.router().OnPointerDown(w.EventAtScreen(centre + c.offsetDp * c.pixelRatio));
  IInteractiveGO* held = w.router().CurrentInteractive();
  EXPECT_EQ(held != nullptr, c.taken);
  EXPECT_EQ(w.log.calls, c.taken ? std::vector<std::string>{"Begin:YellowPolePlant"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Radius, RouterNearPressTest,
    ::testing::Values(NearPressCase{"OnItsCentre", {0, 0}, 1.0f, true},
                      NearPressCase{"ThirtyDpLeft", {-30, 0}, 1.0f, true},
                      NearPressCase{"FortyThreeDpBelow", {0, -43}, 1.0f, true},
                      NearPressCase{"FortyThreeDpDiagonally", {-30.4f, 30.4f}, 1.0f, true},
                      NearPressCase{"FortySixDpLeft", {-46, 0}, 1.0f, false},
                      NearPressCase{"ThirtyDpLeftAtRatio3", {-30, 0}, 3.0f, true},
                      NearPressCase{"FortyThreeDpAboveAtRatio3", {0, 43}, 3.0f, true},
                      NearPressCase{"FortySixDpLeftAtRatio3", {-46, 0}, 3.0f, false}),
    [](const ::testing::TestParamInfo<NearPressCase>& info) { return std::string(info.param.name); });

TEST_F(RouterTest, APressOnATreeInAPlantModeTakesTheStationBesideIt) {
  // A tree standing 1 unit from the probe, drawn within the finger's reach of its centre.
  w.Find("Tree")->transform().SetPosition({-3, 0, 0});
  w.router().OnPointerDown(w.EventAtScreen(w.ScreenOf(engine::Vec3(-3, 3, 0))));
  ASSERT_NE(w.router().CurrentInteractive(), nullptr);
  EXPECT_EQ(w.log.calls, std::vector<std::string>{"Begin:YellowPolePlant"});
}

// The release between the two presses matters. While an object is held a further press is ignored
// anyway, so without it the second press would prove nothing about the tree. The unchanged money
// at the end shows that the tree is paid for once.
TEST_F(RouterTest, TreeCutInChainsawModeIsChargedThroughTheRouter) {
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  w.router().OnPointerDown(w.EventAt(kTreeTop));
  EXPECT_TRUE(w.tree("Tree").IsCut());
  EXPECT_EQ(MoneyStats::Of(w.world()).CurrentMoney(), 1000 - InteractiveTree::kCutCost);
  w.router().OnPointerUp(w.EventAt(kTreeTop));
  EXPECT_EQ(w.router().CurrentInteractive(), nullptr);
  // Its collider is off: a second press finds nothing there.
  w.router().OnPointerDown(w.EventAt(kTreeTop));
  EXPECT_EQ(w.router().CurrentInteractive(), nullptr);
  EXPECT_EQ(MoneyStats::Of(w.world()).CurrentMoney(), 1000 - InteractiveTree::kCutCost);
}

// The first drag point tests the ray's mask. From the camera at height 30, the line to (4, 0, 0)
// is at x = 4 * 27 / 30 = 3.6 when it is 3 units up, inside the tree's box from 3.5 to 4.5. A ray
// that included the interactive layer would stop there and not at (4, 0, 0).
TEST_F(RouterTest, DragAnnouncesTheTransformMadeByThePressAndMovesOnGroundPoints) {
  w.probe().makesChild = true;
  w.router().OnPointerDown(w.EventAt(kProbeTop));
  w.router().OnBeginDrag(w.EventAt(kProbeTop));
  EXPECT_EQ(w.announced, (std::vector<std::string>{"Child"}));

  // The drag's ray looks at the ground only: over the tree it finds the ground below the tree.
  w.router().OnDrag(w.EventAtScreen(w.ScreenOf({4, 0, 0})));
  w.router().OnDrag(w.EventAtScreen(w.ScreenOf({2, 0, 1})));
  // Off the ground: skipped.
  w.router().OnDrag(w.EventAtScreen(w.ScreenOf({60, 0, 0})));
  // Three drags but two Continue calls: x = 60 lies far beyond the ground's edge at 20, so that
  // ray has no point to pass on.
  ASSERT_EQ(w.log.calls, (std::vector<std::string>{"Begin:YellowPolePlant", "Continue:YellowPolePlant",
                                                   "Continue:YellowPolePlant"}));
  // Entry 0 belongs to the press, so the drags start at 1. The tolerance covers the way through
  // screen coordinates and back.
  EXPECT_NEAR(glm::distance(w.log.data[1].InteractionPosition, engine::Vec3(4, 0, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(w.log.data[2].InteractionPosition, engine::Vec3(2, 0, 1)), 0.0f, 1e-3f);
}

// `makesChild` stays false, so the probe names its own transform. Press and drag start together
// must announce exactly once.
TEST_F(RouterTest, DragAnnouncesThePressedObjectWhenThePressMadeNothing) {
  w.router().OnPointerDown(w.EventAt(kProbeTop));
  w.router().OnBeginDrag(w.EventAt(kProbeTop));
  EXPECT_EQ(w.announced, (std::vector<std::string>{"Probe"}));
}

// The ray of this drag does find ground, so the silence comes from nothing being held and not from
// a missed ray. The release must not announce "none" either, since no transform was announced
// before it.
TEST_F(RouterTest, DragAndReleaseWithNothingHeldCallNothingAndAnnounceNothing) {
  w.router().OnPointerDown(w.EventAt(kBareGround));
  w.router().OnBeginDrag(w.EventAt(kBareGround));
  w.router().OnDrag(w.EventAt(kBareGround));
  w.router().OnPointerUp(w.EventAt(kBareGround));
  EXPECT_TRUE(w.log.calls.empty());
  EXPECT_TRUE(w.announced.empty());
}

// The mode changes between press and release, and End carries the new one: each call gets the mode
// current at that moment. The release happens at (8, 0, 8), yet End receives zero, so a held
// object cannot learn the final point from it and has to rely on the last Continue.
TEST_F(RouterTest, ReleaseEndsWithTheZeroVectorAndAnnouncesNone) {
  w.router().OnPointerDown(w.EventAt(kProbeTop));
  w.router().OnBeginDrag(w.EventAt(kProbeTop));
  w.router().SetInteractionMode(InteractionMode::BluePolePlant);
  w.router().OnPointerUp(w.EventAt(kBareGround));
  ASSERT_EQ(w.log.calls, (std::vector<std::string>{"Begin:YellowPolePlant", "End:BluePolePlant"}));
  EXPECT_EQ(w.log.data[1].InteractionPosition, engine::Vec3(0.0f));
  EXPECT_EQ(w.announced, (std::vector<std::string>{"Probe", "none"}));
  EXPECT_EQ(w.router().CurrentInteractive(), nullptr);
  // A second release has nothing to end.
  w.router().OnPointerUp(w.EventAt(kBareGround));
  EXPECT_EQ(w.log.calls.size(), 2u);
  EXPECT_EQ(w.announced.size(), 2u);
}

// The second press would cut the tree if it were accepted: the mode is TreeCut and an uncut tree
// lies under it. Only the probe already held prevents that.
TEST_F(RouterTest, SecondPressIsIgnoredAndAnyReleaseEndsTheFirst) {
  w.router().OnPointerDown(w.EventAt(kProbeTop));
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  engine::PointerEvent second = w.EventAt(kTreeTop);
  second.pointerId = 1;
  w.router().OnPointerDown(second);
  EXPECT_FALSE(w.tree("Tree").IsCut());
  EXPECT_EQ(w.router().CurrentInteractive(), static_cast<IInteractiveGO*>(&w.probe()));

  // This is pointer 1, while the press came from the default pointer. The probe still gets its
  // End, so the router does not match pointer ids.
  w.router().OnPointerUp(second);
  EXPECT_EQ(w.log.calls, (std::vector<std::string>{"Begin:YellowPolePlant", "End:TreeCut"}));
  EXPECT_EQ(w.router().CurrentInteractive(), nullptr);
}

TEST_F(RouterTest, HeldObjectDestroyedMidPressGetsNoCallAndIsLetGo) {
  w.router().OnPointerDown(w.EventAt(kProbeTop));
  w.router().OnBeginDrag(w.EventAt(kProbeTop));
  // From here on `w.probe()` refers to a destroyed object and must not be used; the log lives in
  // RouterWorld and can still be read. The router has to report null at once, with no frame in
  // between.
  w.world().DestroyNow(*w.Find("Probe"));
  EXPECT_EQ(w.router().CurrentInteractive(), nullptr);

  // This point is on the ground, so a live probe would have received a Continue here.
  w.router().OnDrag(w.EventAtScreen(w.ScreenOf({2, 0, 2})));
  w.router().OnPointerUp(w.EventAt(kBareGround));
  EXPECT_EQ(w.log.calls, (std::vector<std::string>{"Begin:YellowPolePlant"}));
  // The camera still hears that nothing is followed any more.
  EXPECT_EQ(w.announced, (std::vector<std::string>{"Probe", "none"}));

  // The next press is taken.
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  w.router().OnPointerDown(w.EventAt(kTreeTop));
  EXPECT_TRUE(w.tree("Tree").IsCut());
}

TEST_F(RouterTest, ModeSwitchRaisesEveryTimeInSubscriptionOrderAndKeepsTheMode) {
  // The starting mode. The tests that never set a mode expect "YellowPolePlant" in their calls
  // because of it.
  EXPECT_EQ(w.router().CurrentMode(), InteractionMode::YellowPolePlant);
  engine::Lifetime first, second;
  std::vector<std::string> heard;
  // The event is static and so not tied to this router. The two local lifetimes limit the
  // subscriptions to this test, whose `heard` they write to.
  InteractionController::InteractionModeSwitched.Subscribe(
      first, [&](InteractionMode m) { heard.push_back(std::string("first:") + ToString(m)); });
  InteractionController::InteractionModeSwitched.Subscribe(
      second, [&](InteractionMode m) { heard.push_back(std::string("second:") + ToString(m)); });

  w.router().SetInteractionMode(InteractionMode::TreeCut);
  // Setting the mode it already has must raise the event again: two switches times two listeners
  // gives the four entries below.
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  EXPECT_EQ(w.router().CurrentMode(), InteractionMode::TreeCut);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"first:TreeCut", "second:TreeCut", "first:TreeCut", "second:TreeCut"}));
}

// No handler is called by hand here: the press, the drag start, the drag and the release all have
// to come out of the raw pointer input. Each input gets its own Step, so they are handled in
// separate frames.
TEST_F(RouterTest, PointerInputReachesTheRouterThroughTheFullScreenSurface) {
  engine::InputSystem& input = w.world().input();
  input.PointerDown(0, w.ScreenOf(kProbeTop));
  w.world().Step();
  input.PointerMove(0, w.ScreenOf({-1, 0, 0}));
  w.world().Step();
  input.PointerUp(0, w.ScreenOf({-1, 0, 0}));
  w.world().Step();

  ASSERT_EQ(w.log.calls, (std::vector<std::string>{"Begin:YellowPolePlant", "Continue:YellowPolePlant",
                                                   "End:YellowPolePlant"}));
  // The press carries the world point under the pointer: the top of the probe's collider.
  EXPECT_NEAR(glm::distance(w.log.data[0].InteractionPosition, kProbeTop), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(w.log.data[1].InteractionPosition, engine::Vec3(-1, 0, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(w.announced, (std::vector<std::string>{"Probe", "none"}));
}

}  // namespace
}  // namespace game
