/*
 * Reads a button's actions from scene data, pairs presses with releases and calls the named
 * operations. A press is held by pointer id in pressedBy_ until a release, a cancel or a
 * switch-off removes it. A release that passes the checks goes on to Click, which Invoke reaches
 * without a pointer. targets_ runs parallel to onClick_, so it is rebuilt when the list is set and
 * on waking.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace engine {

void FieldCodec<ButtonAction>::Read(const Json& v, ButtonAction& out, ReadContext& ctx) {
  out = {};
  detail::ExpectType(v, v.is_object(), "an action {\"target\": ..., \"operation\": ...}", ctx);
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "target" && it.key() != "operation") ctx.Fail("unknown field '" + it.key() + "'");
  if (!v.contains("target")) ctx.Fail("an action needs a \"target\"");
  if (!v.contains("operation")) ctx.Fail("an action needs an \"operation\"");
  detail::ReadNamedField("target", ctx,
                         [&] { FieldCodec<ComponentRef>::Read(v["target"], out.target, ctx); });
  detail::ReadNamedField("operation", ctx, [&] {
    FieldCodec<std::string>::Read(v["operation"], out.operation, ctx);
    if (out.target.type.empty()) return;  // a null target calls nothing
    const TypeInfo* type = ctx.registry().Find(out.target.type);
    if (type && !type->operations.count(out.operation))
      ctx.Fail("type '" + out.target.type + "' has no operation '" + out.operation + "'");
  });
}

void FieldCodec<ButtonAction>::Copy(const ButtonAction& src, ButtonAction& dst, const RemapTable& remap) {
  FieldCodec<ComponentRef>::Copy(src.target, dst.target, remap);
  dst.operation = src.operation;
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // Without this, a button switched off and on again under a held finger would click on release.
  if (!on) pressedBy_.clear();
}

void Button::SetOnClick(std::vector<ButtonAction> actions) {
  onClick_ = std::move(actions);
  WatchTargets();
}

// The registered field fills onClick_ directly, past SetOnClick, so the handles are built here.
void Button::Awake() { WatchTargets(); }

// A press held while the button was switched off is not finished by a later release.
void Button::OnDisable() { pressedBy_.clear(); }

void Button::WatchTargets() {
  targets_.clear();
  // A null target gets an entry too, so that index i means the same action in both lists.
  for (const auto& action : onClick_) targets_.emplace_back(action.target.object);
}

void Button::OnPointerDown(const PointerEvent& event) {
  if (!interactable_ || !event.primary()) return;
  if (std::find(pressedBy_.begin(), pressedBy_.end(), event.pointerId) == pressedBy_.end())
    pressedBy_.push_back(event.pointerId);
}

void Button::OnPointerUp(const PointerEvent& event) {
  auto it = std::find(pressedBy_.begin(), pressedBy_.end(), event.pointerId);
  if (it == pressedBy_.end()) return;
  // Erased before the checks: a release outside the rectangle uses up the press as well.
  pressedBy_.erase(it);
  if (!interactable_ || !ScreenRectOf(object()).Contains(event.position)) return;
  Click();
}

void Button::OnPointerCancel(const PointerEvent& event) { std::erase(pressedBy_, event.pointerId); }

void Button::Invoke() {
  if (!interactable_ || !isActiveAndEnabled()) return;
  Click();
}

void Button::Click() {
  Clicked.Raise(object().Path());
  // An operation may change this button's list or destroy the button: work on a copy.
  std::vector<ButtonAction> actions = onClick_;
  std::vector<Handle<Object>> targets = targets_;
  for (std::size_t i = 0; i < actions.size() && i < targets.size(); ++i) {
    // The handle is asked before the action's plain pointer is used, as that pointer may outlast
    // its object. With three actions and the second's object gone, the first and third still run.
    if (!targets[i]) continue;
    ComponentRef ref{targets[i].get(), actions[i].target.type};
    Component* target = ref.Get();
    if (target && target->type()) target->type()->Invoke(actions[i].operation, *target);
  }
}

void Button::Register(ComponentRegistry& registry) {
  registry.Register<Button>("Button")
      .Field("interactable", &Button::interactable_)
      .Field("onClick", &Button::onClick_);
}

}  // namespace engine
