/*
 * Builds the three on-device services over one shared storage and keeps them behind their
 * interfaces, so a caller never depends on the local classes.
 */
#include "engine/services/services.h"

#include "engine/services/local_design_analytics.h"
#include "engine/services/local_event_analytics.h"
#include "engine/services/local_social_platform.h"

namespace engine {

Services::Services(Storage& storage)
    : eventAnalytics_(std::make_unique<LocalEventAnalytics>(storage)),
      designAnalytics_(std::make_unique<LocalDesignAnalytics>(storage)),
      socialPlatform_(std::make_unique<LocalSocialPlatform>(storage)) {}

Services::~Services() = default;

}  // namespace engine
