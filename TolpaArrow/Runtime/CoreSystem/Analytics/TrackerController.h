// Turns the game's analytics records into events and user properties of the analytics SDK, once the SDK's
// dependency check has passed; it also sets the analytics user id.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Sdk/Analytics/Parameter.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/ML_EVENT_TYPE.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/USER_PROPERTIES.h"

namespace TolpaArrow::Analytics {

// One event as the SDK takes it.
struct TrackedEvent {
  std::string name;
  std::vector<Platform::Sdk::Analytics::Parameter> parameters;
};

// The first controller claims the slot and survives scene loads; a later one destroys its own object.
// Until the dependency check has passed everything asked for is dropped, not queued.
class TrackerController : public Engine::Component {
 public:
  static constexpr std::string_view NONE_TEXT = "NONE";

  // The controller in the slot, else the first one in the loaded scenes; none is created.
  static TrackerController* Instance();

  template <typename Record>
  void LogEvent(const Record& record) {
    LogFields(record.Fields());
  }
  void LogFields(const TrackingFields& fields);
  void SetUserProperties(const USER_PROPERTIES& record);
  void LogEventML(ML_EVENT_TYPE) {}

  // Safe from any thread: the dependency check may complete on another one.
  bool AnalyticsIsReady() const { return _analyticsIsReady->load(std::memory_order_acquire); }

  // The event of a record's fields: unset fields and texts equal to "NONE" are left out (empty texts are
  // sent); the first value left is the event name. None when nothing is left.
  static std::optional<TrackedEvent> ToEvent(const TrackingFields& fields);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Shared with the dependency check's completion, which may outlive this component.
  std::shared_ptr<std::atomic<bool>> _analyticsIsReady = std::make_shared<std::atomic<bool>>(false);
  bool _duplicate = false;
};

}  // namespace TolpaArrow::Analytics

TOLPA_TYPE_NAME(TolpaArrow::Analytics::TrackerController, "Analytics", "TrackerController");
