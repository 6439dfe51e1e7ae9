#include "engine/services/services.h"

namespace engine {
namespace {
struct NullDesign : IDesignAnalytics {
  void Initialize() override {}
  void DesignEvent(const std::string&) override {}
};
struct NullSocial : ISocialPlatform {
  void Initialize() override {}
};
}  // namespace
Services::Services(Storage&) : designAnalytics_(std::make_unique<NullDesign>()), socialPlatform_(std::make_unique<NullSocial>()) {}
Services::~Services() = default;
}  // namespace engine
