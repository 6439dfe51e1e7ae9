#pragma once
// A UI button: a click calls registered operations of components named in the scene.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/input/pointer_handler.h"
#include "engine/registry/component_registry.h"
#include "engine/registry/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

/// One entry of a button's "onClick": which component's operation to call.
struct ButtonAction {
  ComponentRef target;
  std::string operation;
};

/// Scene data: {"target": {"object": path, "component": "Type"}, "operation": "Name"}; an operation
/// that the target's type does not register is refused, naming both.
template <>
struct FieldCodec<ButtonAction> {
  static void Read(const Json& v, ButtonAction& out, ReadContext& ctx);
  static void Copy(const ButtonAction& src, ButtonAction& dst, const RemapTable& remap);
};

/// A click is a press and a release of the same pointer on this button, the release inside the
/// button's screen rectangle. Each action's operation is then called, in list order, through the
/// target type's registration; a target that is gone or lacks the operation is skipped.
class Button : public Component, public IPointerHandler {
 public:
  /// Process-wide: a button was clicked, with the path of its object ("Canvas/Panel/Button"); raised
  /// before its operations run.
  static inline Event<std::string> Clicked{"Button.Clicked"};

  /// Scene field "interactable" (default true); a button that is not still takes the pointer.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Scene field "onClick".
  const std::vector<ButtonAction>& onClick() const { return onClick_; }
  void SetOnClick(std::vector<ButtonAction> actions);

  /// Clicks the button as a tap on it would (Clicked, then the actions), if it is interactable, enabled
  /// and active; the way the back key presses a dialog's close button.
  void Invoke();

  /// Only the primary button presses a button.
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  /// A cancelled press is forgotten: it never clicks, wherever the pointer was.
  void OnPointerCancel(const PointerEvent& event) override;

  static void Register(ComponentRegistry& registry);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void WatchTargets();
  void Click();

  bool interactable_ = true;
  std::vector<ButtonAction> onClick_;
  // Scene references are plain pointers; these tell whether each target still exists at click time.
  std::vector<Handle<Object>> targets_;
  std::vector<int> pressedBy_;
};

}  // namespace engine
