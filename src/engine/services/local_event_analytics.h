#pragma once
// The event analytics client kept on the device: reports wait in memory until flushed to the log.
#include <string>
#include <vector>

#include "engine/services/services.h"

namespace engine {

class LocalEventAnalytics : public IEventAnalytics {
 public:
  /// `storage` is not owned and must outlive the client.
  explicit LocalEventAnalytics(Storage& storage) : storage_(storage) {}
  /// Flushes what is still waiting, as a client does when the application closes.
  ~LocalEventAnalytics() override;

  /// Buffers {"service":"events","event":name,"params":{...}} and records it in the trace.
  void ReportEvent(const std::string& name, const AnalyticsParams& params) override;
  /// Appends the buffered lines to "analytics.jsonl"; lines that could not be written wait for the
  /// next flush.
  void Flush() override;
  /// The lines waiting for a flush.
  std::size_t pending() const { return pending_.size(); }

 private:
  Storage& storage_;
  std::vector<std::string> pending_;
};

}  // namespace engine
