#pragma once
// Small component types for scene data tests: together their fields cover every kind of value the
// scene format carries.
#include <string>
#include <vector>

#include "engine/registry/component_registry.h"
#include "engine/scene/component.h"

namespace fixture {

enum class Shade { Light = 0, Dark = 1, Vivid = 2 };

/// A target for references; counts its lifecycle steps and button presses.
class Marker : public engine::Component {
 public:
  int id = 0;
  int awakes = 0;
  int enables = 0;
  int pings = 0;
  void Ping() { ++pings; }

 protected:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

/// Plain values.
class Probe : public engine::Component {
 public:
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  std::string label;
  engine::Vec2 size{0.0f};
  engine::Vec3 offset{0.0f};
  engine::Vec4 tint{0.0f};
  Shade shade = Shade::Light;
  engine::LayerMask mask;
  std::vector<int> numbers;
};

/// A record inside a component, with an array of component references.
struct Slot {
  int reward = 0;
  std::vector<Marker*> members;
  static void Describe(engine::RecordFields<Slot>& f) {
    f.Field("reward", &Slot::reward).Field("members", &Slot::members);
  }
};

/// References of every kind.
class Linker : public engine::Component {
 public:
  engine::Object* target = nullptr;
  engine::Transform* anchor = nullptr;
  Marker* marker = nullptr;
  std::vector<engine::Object*> targets;
  std::vector<engine::Transform*> anchors;
  std::vector<Marker*> markers;
  std::vector<Slot> slots;
  engine::ComponentRef button;
};

inline void RegisterFixtureComponents(engine::ComponentRegistry& registry) {
  registry.Register<Marker>("Marker").Field("id", &Marker::id).Operation("Ping", &Marker::Ping);
  registry.Register<Probe>("Probe")
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("flag", &Probe::flag)
      .Field("label", &Probe::label)
      .Field("size", &Probe::size)
      .Field("offset", &Probe::offset)
      .Field("tint", &Probe::tint)
      .Field("shade", &Probe::shade)
      .Field("mask", &Probe::mask)
      .Field("numbers", &Probe::numbers);
  registry.Register<Linker>("Linker")
      .Field("target", &Linker::target)
      .Field("anchor", &Linker::anchor)
      .Field("marker", &Linker::marker)
      .Field("targets", &Linker::targets)
      .Field("anchors", &Linker::anchors)
      .Field("markers", &Linker::markers)
      .Field("slots", &Linker::slots)
      .Field("button", &Linker::button);
}

}  // namespace fixture
