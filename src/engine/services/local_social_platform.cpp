/*
 * Records the social service's start as one log line, stored first and then traced.
 */
#include "engine/services/local_social_platform.h"

#include "engine/services/service_log.h"

namespace engine {

void LocalSocialPlatform::Initialize() {
  std::string line = ToServiceLine({{"service", "social"}, {"init", true}});
  AppendServiceLine(storage_, line);
  TraceServiceLine("init", line);
}

}  // namespace engine
