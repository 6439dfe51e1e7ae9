// The order of component steps across scene loads, activation, enabling and destruction.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/data/template_library.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;
// Shared by the recorders, the routines and the other components below: one list shows the order
// of steps across different objects.
std::vector<std::string> gLog;

// Writes each step it receives to the log as "tag.Step". The per-frame steps are logged only on
// request, so tests about waking and destruction are not filled with updates.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "") : tag_(std::move(tag)) {}
  std::string tag_;
  bool logFrames = false;
  // Runs inside Awake, after the entry is logged, and lets a test act in the middle of the scene
  // coming alive.
  std::function<void(Recorder&)> onAwake;

 protected:
  void Awake() override {
    gLog.push_back(tag_ + ".Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { gLog.push_back(tag_ + ".OnEnable"); }
  void Start() override { gLog.push_back(tag_ + ".Start"); }
  void Update() override {
    if (logFrames) gLog.push_back(tag_ + ".Update");
  }
  void LateUpdate() override {
    if (logFrames) gLog.push_back(tag_ + ".LateUpdate");
  }
  void OnDisable() override { gLog.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(tag_ + ".OnDestroy"); }
};

// A type that takes a later place in the creation order (as the map's set-up does).
class LateRecorder : public Recorder {
 public:
  // The place in the order belongs to the registered type, not to the single component, so a
  // separate class is needed to get a different one.
  LateRecorder() : Recorder("late") {}
};

class Lifecycle : public ::testing::Test {
 protected:
  // Drops whatever an earlier test left in the log, since the list outlives each test's world.
  void SetUp() override { gLog.clear(); }
};

// Hands over the log and leaves it empty, so each expectation sees only the steps since the last
// call.
std::vector<std::string> Take() { return std::exchange(gLog, {}); }

TEST_F(Lifecycle, SceneComesAliveInCreationOrderThenHierarchyOrder) {
  ComponentRegistry registry;
  // The late type is registered first and added first to "a", yet must come last: the order number
  // decides before either of those.
  registry.Register<LateRecorder>("LateRecorder").Order(100);
  registry.Register<Recorder>("Recorder");
  TestWorld w({[](Scene& s) {
                Object* a = s.CreateRoot("a");
                a->AddComponent<LateRecorder>();
                a->AddComponent<Recorder>("a");
                Object* child = a->CreateChild("child");
                child->AddComponent<Recorder>("child");
                Object* hidden = s.CreateRoot("hidden");
                hidden->SetActive(false);
                hidden->AddComponent<Recorder>("hidden");
                s.CreateRoot("b")->AddComponent<Recorder>("b");
              }},
              &registry);
  // Components created in code find their type, and so their place, through the world's registry.
  w->scenes().LoadSceneNow(0);
  // Each component takes Awake and OnEnable as a pair before the next one wakes. "late" sits on
  // the first root but follows "b" on another, so the type's order counts across the whole scene.
  // "hidden" is inactive and takes no step at all.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "child.Awake", "child.OnEnable",
                                              "b.Awake", "b.OnEnable", "late.Awake", "late.OnEnable"}));
  // Start waits for the first frame and follows the same order.
  w.Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "child.Start", "b.Start", "late.Start"}));
}

TEST_F(Lifecycle, FrameRunsUpdateThenRoutinesThenLateUpdate) {
  TestWorld w({[](Scene& s) {
    auto* r = s.CreateRoot("r")->AddComponent<Recorder>("r");
    r->logFrames = true;
  }});
  w->scenes().LoadSceneNow(0);
  auto* r = w->FindObjectOfType<Recorder>();
  // The first part of the routine runs inside this call, so Take() below throws "routine.first"
  // away together with the waking steps.
  r->StartRoutine([]() -> Routine {
    gLog.push_back("routine.first");
    co_yield Wait::NextFrame();
    gLog.push_back("routine.second");
  }());
  Take();
  w.Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "routine.second", "r.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndStopsItsRoutines) {
  TestWorld w({[](Scene& s) {
    Object* p = s.CreateRoot("p");
    p->AddComponent<Recorder>("p");
    Object* c = p->CreateChild("c");
    c->AddComponent<Recorder>("c");
    Object* off = p->CreateChild("off");
    // Switched off before it gets its component, so that component has not woken when the scene
    // loads.
    off->SetActive(false);
    off->AddComponent<Recorder>("off");
  }});
  w->scenes().LoadSceneNow(0);
  Object* p = w->scenes().GetSceneByBuildIndex(0)->Find("p");
  auto* c = p->FindChild("c")->GetComponent<Recorder>();
  int resumed = 0;
  // The counter is passed as a parameter, not captured: the lambda object is gone after this
  // statement, while parameters live in the coroutine's own frame. A capture would be read after
  // its end on the first resume.
  c->StartRoutine([](int& n) -> Routine {
    for (;;) {
      co_yield Wait::NextFrame();
      ++n;
    }
  }(resumed));
  w.Steps(2);
  EXPECT_EQ(resumed, 2);
  Take();
  p->SetActive(false);
  // The parent is disabled before its child. "off" was never enabled, so it has nothing to undo.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  w.Steps(2);
  EXPECT_EQ(resumed, 2);
  // The routine is removed from the list, not merely paused while its owner is inactive.
  EXPECT_EQ(w->routines().Count(), 0u);
  p->SetActive(true);
  // Enabled again without a second Awake; the child that was never active stays asleep.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
  p->FindChild("off")->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentsSkipTheirFrameSteps) {
  TestWorld w({[](Scene& s) { s.CreateRoot("r")->AddComponent<Recorder>("r")->logFrames = true; }});
  w->scenes().LoadSceneNow(0);
  auto* r = w->FindObjectOfType<Recorder>();
  w.Steps(1);
  Take();
  r->SetEnabled(false);
  w.Steps(1);
  r->SetEnabled(true);
  // The step taken while disabled leaves no Update or LateUpdate between the two entries. Enabling
  // brings neither Awake nor Start again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

// Per-frame work of one kind only; components with none leave the update list after their first frame.
class UpdateOnly : public Component {
 protected:
  void Update() override { gLog.push_back("u.Update"); }
};
class LateUpdateOnly : public Component {
 protected:
  void LateUpdate() override { gLog.push_back("l.LateUpdate"); }
};

TEST_F(Lifecycle, ComponentsKeepTheFrameStepsTheyHaveWhileOthersLeaveTheUpdateList) {
  TestWorld w({[](Scene& s) {
    Object* r = s.CreateRoot("r");
    // Idle components stand before and between the busy ones, so dropping one from the list must
    // not make its neighbour miss a step.
    r->AddComponent<Recorder>("idle");
    r->AddComponent<LateUpdateOnly>();
    r->AddComponent<Recorder>("idle2");
    r->AddComponent<UpdateOnly>();
  }});
  w->scenes().LoadSceneNow(0);
  w.Steps(1);
  Take();
  w.Steps(2);
  // In each frame every Update comes before any LateUpdate, although the LateUpdateOnly component
  // was added first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"u.Update", "l.LateUpdate", "u.Update", "l.LateUpdate"}));
  // Deactivated and destroyed after leaving the list, idle components still take their other steps.
  Object* r = w->scenes().GetSceneByBuildIndex(0)->Find("r");
  r->SetActive(false);
  w.Steps(1);
  r->SetActive(true);
  w.Steps(1);
  w->DestroyNow(*r);
  // The step taken while inactive logs nothing. Components are disabled in the order they were
  // added and destroyed in the reverse order: "idle" then "idle2", then "idle2" before "idle".
  EXPECT_EQ(Take(), (std::vector<std::string>{"idle.OnDisable", "idle2.OnDisable", "idle.OnEnable",
                                              "idle2.OnEnable", "u.Update", "l.LateUpdate", "idle.OnDisable",
                                              "idle2.OnDisable", "idle2.OnDestroy", "idle.OnDestroy"}));
}

TEST_F(Lifecycle, ActiveInTheHierarchyFollowsActivationAndReparenting) {
  TestWorld w({[](Scene& s) {
    Object* a = s.CreateRoot("a");
    a->CreateChild("child")->CreateChild("grandchild");
    Object* off = s.CreateRoot("off");
    off->SetActive(false);
    off->CreateChild("under");
  }});
  w->scenes().LoadSceneNow(0);
  Scene* s = w->scenes().GetSceneByBuildIndex(0);
  Object* a = s->Find("a");
  Object* child = s->Find("a/child");
  Object* grandchild = s->Find("a/child/grandchild");
  Object* off = s->Find("off");
  EXPECT_FALSE(s->Find("off/under")->activeInHierarchy());
  // The grandchild's own flag and its parent's are both on; only the new, inactive ancestor turns
  // it off.
  child->SetParent(off);
  EXPECT_FALSE(grandchild->activeInHierarchy());
  off->SetActive(true);
  EXPECT_TRUE(grandchild->activeInHierarchy());
  child->SetActive(false);
  off->SetActive(false);
  off->SetActive(true);
  EXPECT_FALSE(grandchild->activeInHierarchy());  // its parent's own flag still holds it back
  child->SetActive(true);
  a->SetActive(false);
  // The state is worked out again on every move: under the inactive "a" the subtree goes off, and
  // as a root of its own below it is on again.
  child->SetParent(a);
  EXPECT_FALSE(grandchild->activeInHierarchy());
  child->SetParent(nullptr);
  EXPECT_TRUE(grandchild->activeInHierarchy());
  Object* made = a->CreateChild("made");
  EXPECT_FALSE(made->activeInHierarchy());
  // The original is active, but the copy takes its state from the place it is put in, an inactive
  // parent.
  Object* copy = w->templates().Instantiate(*child, &a->transform());
  EXPECT_FALSE(copy->FindChild("grandchild")->activeInHierarchy());
  a->SetActive(true);
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_TRUE(copy->FindChild("grandchild")->activeInHierarchy());
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndEndsSubscriptions) {
  TestWorld w({[](Scene& s) {
    s.CreateRoot("keep")->AddComponent<Recorder>("keep");
    Object* gone = s.CreateRoot("gone");
    gone->AddComponent<Recorder>("gone")->logFrames = true;
    gone->CreateChild("kid")->AddComponent<Recorder>("kid");
  }});
  w->scenes().LoadSceneNow(0);
  Scene* scene = w->scenes().GetSceneByBuildIndex(0);
  Object* gone = scene->Find("gone");
  Event<> staticEvent;
  int calls = 0;
  // The subscription is tied to the component's lifetime, so the event needs no explicit
  // unsubscribe when the object goes.
  staticEvent.Subscribe(gone->GetComponent<Recorder>()->lifetime(), [&] { ++calls; });
  w.Steps(1);
  Take();
  w->Destroy(*gone);
  // Destroy only marks the object: until the frame ends it can still be found and takes its Update
  // and LateUpdate.
  EXPECT_NE(scene->Find("gone"), nullptr);
  w.Steps(1);
  // Disabling goes from parent to child and destruction from child to parent, so "gone" is still
  // there when "kid" takes its OnDestroy.
  EXPECT_EQ(Take(), (std::vector<std::string>{"gone.Update", "gone.LateUpdate", "gone.OnDisable",
                                              "kid.OnDisable", "kid.OnDestroy", "gone.OnDestroy"}));
  EXPECT_EQ(scene->Find("gone"), nullptr);
  staticEvent.Raise();
  EXPECT_EQ(calls, 0);
}

TEST_F(Lifecycle, ComponentAddedToALiveObjectWakesAtOnceAndStartsNextFrame) {
  TestWorld w({[](Scene& s) { s.CreateRoot("r"); }});
  w->scenes().LoadSceneNow(0);
  Object* r = w->scenes().GetSceneByBuildIndex(0)->Find("r");
  auto* added = r->AddComponent<Recorder>("added");
  // The waking steps have already run inside AddComponent, but the first update has not, so
  // setting the flag now is early enough to log it.
  added->logFrames = true;
  EXPECT_EQ(Take(), (std::vector<std::string>{"added.Awake", "added.OnEnable"}));
  w.Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"added.Start", "added.Update", "added.LateUpdate"}));
}

TEST_F(Lifecycle, AsyncLoadAndUnloadFinishAtTheNextFrame) {
  TestWorld w({[](Scene& s) { s.CreateRoot("start"); },
               [](Scene& s) {
                 s.CreateRoot("map")->AddComponent<Recorder>("map");
                 s.CreateRoot("keeper")->AddComponent<Recorder>("keeper");
               }});
  w->scenes().LoadSceneNow(0);
  auto load = w->scenes().LoadSceneAdditiveAsync(1);
  // The world has scenes 0 and 1 only. A load of index 2 neither throws nor completes: its isDone
  // is still false at the end of the test.
  auto never = w->scenes().LoadSceneAdditiveAsync(2);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(w->scenes().GetSceneByBuildIndex(1), nullptr);
  w.Steps(1);
  ASSERT_TRUE(load->isDone);
  Scene* map = w->scenes().GetSceneByBuildIndex(1);
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(w->scenes().SetActiveScene(map->ref()));
  // Takes the keeper out of the scene before the unload, which would otherwise destroy it along
  // with "map".
  w->scenes().DontDestroyOnLoad(*map->Find("keeper"));
  // The reference is kept because the scene pointer must not be used after the unload; Resolve on
  // it then gives null.
  SceneRef ref = map->ref();
  auto unload = w->scenes().UnloadSceneAsync(ref);
  w.Steps(1);
  EXPECT_TRUE(unload->isDone);
  EXPECT_EQ(w->scenes().Resolve(ref), nullptr);
  // The unloaded scene was the active one, and scene 0, though still loaded, does not take its
  // place.
  EXPECT_EQ(w->scenes().activeScene(), nullptr);
  EXPECT_NE(w->FindObjectOfType<Recorder>(), nullptr);  // the keeper survived
  // One recorder is left of the two: the one on "map" went with its scene.
  EXPECT_EQ(w->FindObjectsOfType<Recorder>().size(), 1u);
  w.Steps(5);
  EXPECT_FALSE(never->isDone);
}

TEST_F(Lifecycle, DestroyAskedForInAwakeTakesEffectAtTheEndOfTheFirstFrame) {
  TestWorld w({[](Scene& s) {
    auto* r = s.CreateRoot("r")->AddComponent<Recorder>("r");
    r->logFrames = true;
    r->onAwake = [](Recorder& self) { self.world().Destroy(self.object()); };
  }});
  w->scenes().LoadSceneNow(0);
  w.Steps(2);
  // The object still wakes fully and lives through one whole frame before it goes. The second step
  // adds nothing.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                              "r.OnDisable", "r.OnDestroy"}));
}

// A component that pauses its updates while it has nothing to do, and one that wakes it from a given
// step of the frame. Woken before its place in the frame's updates, it updates in that frame, exactly as
// if it had never left the list; woken after, from the next frame on.
class Sleeper : public Component {
 public:
  using Component::ResumeUpdates;

 protected:
  void Update() override {
    gLog.push_back("s.Update");
    // Pausing from within its own update means that each wake gives exactly one log entry, which
    // the counts in the test below rely on.
    PauseUpdates();
  }
};

class Waker : public Component {
 public:
  Sleeper* sleeper = nullptr;
  std::string at;  // "update", "late" or "routine": where the next frame wakes the sleeper
  // Prepares a single wake. For "routine" the coroutine runs at once up to its first wait and
  // resumes in the next frame's routine step. For the other values the flag lets the matching step
  // of the next frame act. The sleeper and the step must be set before this call.
  void Arm() {
    if (at == "routine") StartRoutine(WakeInTheRoutineStep());
    armed_ = at != "routine";
  }

 protected:
  void Update() override { WakeIf("update"); }
  void LateUpdate() override { WakeIf("late"); }

 private:
  void WakeIf(const char* step) {
    if (!armed_ || at != step) return;
    // Disarmed before waking, so the same step in later frames does not wake the sleeper again.
    armed_ = false;
    sleeper->ResumeUpdates();
  }
  Routine WakeInTheRoutineStep() {
    // Without this wait the sleeper would be woken inside Arm(), between frames, and not in the
    // routine step.
    co_yield Wait::NextFrame();
    sleeper->ResumeUpdates();
  }
  bool armed_ = false;
};

struct WakeCase {
  const char* waker;  // "before" or "after" the sleeper in update order, or "outside" any step
  const char* at;
  bool updatesInThatFrame;
};

class PausedUpdates : public testing::TestWithParam<WakeCase> {};

TEST_P(PausedUpdates, ResumeAtTheComponentsPlaceInTheFrame) {
  const WakeCase& c = GetParam();
  Waker* before = nullptr;
  Waker* after = nullptr;
  Sleeper* sleeper = nullptr;
  TestWorld w({[&](Scene& s) {
    // The order of creation is the order of updates: first waker, sleeper, second waker. "before"
    // and "after" refer to it.
    before = s.CreateRoot("before")->AddComponent<Waker>();
    sleeper = s.CreateRoot("sleeper")->AddComponent<Sleeper>();
    after = s.CreateRoot("after")->AddComponent<Waker>();
  }});
  w->scenes().LoadSceneNow(0);
  // Taken before any frame, while the sleeper still counts; once it has paused, the number is one
  // less.
  const std::size_t all = w->updatingCount();
  w.Steps(3);
  EXPECT_EQ(Take(), std::vector<std::string>{"s.Update"}) << "it updated once, then paused";
  EXPECT_EQ(w->updatingCount(), all - 1);

  std::string waker = c.waker;
  if (waker == "outside") {
    sleeper->ResumeUpdates();
  } else {
    Waker* chosen = waker == "before" ? before : after;
    chosen->sleeper = sleeper;
    chosen->at = c.at;
    chosen->Arm();
  }
  w.Steps(1);
  // The log can hold only the sleeper's entries here, since the wakers write none.
  EXPECT_EQ(Take().size(), c.updatesInThatFrame ? 1u : 0u);
  w.Steps(1);
  // The two frames together hold one update in each case: a late wake moves it to the second frame
  // but neither loses nor doubles it.
  EXPECT_EQ(Take().size(), c.updatesInThatFrame ? 0u : 1u) << "it paused again after one update";
  EXPECT_EQ(w->updatingCount(), all - 1);
}

// Between frames, or from a component updated earlier, the sleeper's turn is still ahead and it
// updates in the same frame. From a later component's Update, or from the routine or LateUpdate
// step, which follow all updates, its turn has passed. The first waker in the routine step shows
// that its early place does not help there.
INSTANTIATE_TEST_SUITE_P(Wakes, PausedUpdates,
                         testing::Values(WakeCase{"outside", "", true}, WakeCase{"before", "update", true},
                                         WakeCase{"after", "update", false},
                                         WakeCase{"before", "routine", false},
                                         WakeCase{"after", "late", false}));

}  // namespace
}  // namespace engine
