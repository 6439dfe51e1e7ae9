#pragma once
// A pointer handler that writes every event it receives into a shared log, for input tests.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/pointer_handler.h"
#include "engine/scene/component.h"

namespace input_test {

inline std::string Fmt(engine::Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g,%g", v.x, v.y);
  return buf;
}

class PointerLog : public engine::Component, public engine::IPointerHandler {
 public:
  PointerLog(std::string tag, std::vector<std::string>* log) : tag_(std::move(tag)), log_(log) {}

  /// Called after an event is logged, with the step's name ("down", "begin", "drag", "up", "cancel").
  std::function<void(const std::string& step)> after;
  engine::PointerEvent last;

  void OnPointerDown(const engine::PointerEvent& e) override { Log("down", e, e.position); }
  void OnBeginDrag(const engine::PointerEvent& e) override { Log("begin", e, e.delta); }
  void OnDrag(const engine::PointerEvent& e) override { Log("drag", e, e.delta); }
  void OnPointerUp(const engine::PointerEvent& e) override { Log("up", e, e.position); }
  void OnPointerCancel(const engine::PointerEvent& e) override { Log("cancel", e, e.position); }

 private:
  // Press and release show where they happened, drag steps their movement.
  void Log(const std::string& step, const engine::PointerEvent& e, engine::Vec2 shown) {
    last = e;
    log_->push_back(tag_ + " " + step + " " + Fmt(shown) +
                    (e.pointerId ? " #" + std::to_string(e.pointerId) : ""));
    if (after) after(step);
  }
  std::string tag_;
  std::vector<std::string>* log_;
};

}  // namespace input_test
