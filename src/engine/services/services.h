#pragma once
// The outside services behind small interfaces. The shipped ones keep everything on the device.
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class Storage;

using AnalyticsValue = std::variant<int, float, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

/// Named events with a parameter map, buffered until flushed.
class IEventAnalytics {
 public:
  virtual ~IEventAnalytics() = default;
  virtual void ReportEvent(const std::string& name, const AnalyticsParams& params) = 0;
  virtual void Flush() = 0;
};

/// Design events given as one text of ':'-separated fields.
class IDesignAnalytics {
 public:
  virtual ~IDesignAnalytics() = default;
  virtual void Initialize() = 0;
  virtual void DesignEvent(const std::string& fields) = 0;
};

class ISocialPlatform {
 public:
  virtual ~ISocialPlatform() = default;
  virtual void Initialize() = 0;
};

/// The services of a run. The event client may be absent (null), as on a device without it.
class Services {
 public:
  /// Local services that append JSON lines to "analytics.jsonl" in the data folder; `storage` is not
  /// owned and must outlive the services.
  explicit Services(Storage& storage);
  ~Services();
  IEventAnalytics* eventAnalytics() { return eventAnalytics_.get(); }
  IDesignAnalytics& designAnalytics() { return *designAnalytics_; }
  ISocialPlatform& socialPlatform() { return *socialPlatform_; }
  /// Replaces the event client (null: none); the services own it.
  void SetEventAnalytics(std::unique_ptr<IEventAnalytics> client) { eventAnalytics_ = std::move(client); }

 private:
  std::unique_ptr<IEventAnalytics> eventAnalytics_;
  std::unique_ptr<IDesignAnalytics> designAnalytics_;
  std::unique_ptr<ISocialPlatform> socialPlatform_;
};

}  // namespace engine
