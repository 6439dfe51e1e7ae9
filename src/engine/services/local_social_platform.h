#pragma once
// The social platform kept on the device: it is only ever initialised.
#include "engine/services/services.h"

namespace engine {

class LocalSocialPlatform : public ISocialPlatform {
 public:
  /// `storage` is not owned and must outlive the service.
  explicit LocalSocialPlatform(Storage& storage) : storage_(storage) {}
  /// Appends {"service":"social","init":true}.
  void Initialize() override;

 private:
  Storage& storage_;
};

}  // namespace engine
