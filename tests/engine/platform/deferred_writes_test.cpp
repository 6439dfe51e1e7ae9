// Writes asked for during a step wait for its end and happen once; between steps they happen at once.
#include "engine/platform/deferred_writes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/pointer_handler.h"
#include "engine/platform/prefs.h"
#include "engine/platform/storage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace engine {
namespace {

TEST(DeferredWrites, WaitForTheEndOfTheStepOncePerKeyInTheOrderFirstAskedFor) {
  DeferredWrites writes;
  std::vector<std::string> done;
  const char a = 0, b = 0;
  writes.Request(&a, [&] { done.push_back("a at once"); });
  EXPECT_EQ(done, std::vector<std::string>{"a at once"});

  writes.BeginStep();
  writes.Request(&a, [&] { done.push_back("a first"); });
  writes.Request(&b, [&] { done.push_back("b"); });
  writes.Request(&a, [&] { done.push_back("a latest"); });
  EXPECT_TRUE(writes.Pending(&a));
  EXPECT_EQ(done.size(), 1u);
  // A write asked for while the step's writes run (a failure's report) runs at once.
  writes.Request(&b, [&] {
    done.push_back("b");
    writes.Request(&a, [&] { done.push_back("a from b"); });
  });
  writes.EndStep();
  EXPECT_FALSE(writes.Pending(&a));
  EXPECT_EQ(done, (std::vector<std::string>{"a at once", "a latest", "b", "a from b"}));
  writes.EndStep();
  EXPECT_EQ(done.size(), 4u) << "nothing runs twice";
}

// A pointer handler that changes a preference twice: the store is written once, after the step, never
// inside the handler; between steps a change is written at once.
class PrefsOnRelease : public Component, public IPointerHandler {
 public:
  bool fileDuringHandler = true;
  void OnPointerUp(const PointerEvent&) override {
    world().prefs().SetInt("a", 1);
    world().prefs().SetInt("b", 2);
    fileDuringHandler = world().storage().Exists(Prefs::kFileName);
  }
};

TEST(DeferredWrites, APreferenceChangedInAPointerHandlerIsWrittenOnceWhenTheStepEnds) {
  PrefsOnRelease* handler = nullptr;
  testing_support::TestWorld w({[&](Scene& s) {
    Object* ui = s.CreateRoot("ui");
    ui->AddComponent<Canvas>();
    Object* o = ui->CreateChild("button");
    auto* rect = o->AddComponent<UIRect>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    o->AddComponent<Image>();
    handler = o->AddComponent<PrefsOnRelease>();
  }});
  w->scenes().LoadSceneNow(0);
  int commits = 0;
  w->storage().SetCommitListener([&] { ++commits; });
  w->input().PointerDown(0, {100, 100});
  w.Steps(1);
  w->input().PointerUp(0, {100, 100});
  w.Steps(1);
  EXPECT_FALSE(handler->fileDuringHandler);
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(nlohmann::json::parse(*w->storage().Read(Prefs::kFileName)),
            nlohmann::json({{"a", 1}, {"b", 2}}));

  w->prefs().SetInt("c", 3);
  EXPECT_EQ(commits, 2);
}

}  // namespace
}  // namespace engine
