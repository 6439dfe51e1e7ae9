#pragma once
// The player's "back": Escape on a desktop, the back button or gesture of a phone.
namespace engine {

/// Implemented by the component that decides what "back" means in a scene (close the open dialog, ask
/// before leaving). The input step hands each back request to the first enabled, active one.
class IBackHandler {
 public:
  virtual ~IBackHandler() = default;
  virtual void OnBack() = 0;
};

}  // namespace engine
