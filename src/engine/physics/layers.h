#pragma once
// The named physics layers of the content (0 to 31).
#include <array>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
 public:
  /// Layer 0 is "Default" unless the content says otherwise.
  LayerTable();
  void Set(int layer, std::string name);
  /// -1 when no layer has that name.
  int ByName(std::string_view name) const;
  const std::string& Name(int layer) const;

 private:
  std::array<std::string, 32> names_;
};

}  // namespace engine
