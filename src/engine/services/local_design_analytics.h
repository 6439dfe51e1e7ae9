#pragma once
// The design-event service kept on the device: every report is appended to the log at once.
#include "engine/services/services.h"

namespace engine {

class LocalDesignAnalytics : public IDesignAnalytics {
 public:
  /// `storage` is not owned and must outlive the service.
  explicit LocalDesignAnalytics(Storage& storage) : storage_(storage) {}
  /// Appends {"service":"design","init":true}.
  void Initialize() override;
  /// Appends {"service":"design","event":fields}.
  void DesignEvent(const std::string& fields) override;

 private:
  Storage& storage_;
};

}  // namespace engine
