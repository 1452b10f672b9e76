// The game's analytics controller.
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackerController.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Sdk/Analytics/AnalyticsSdk.h"
#include "Platform/StaticState.h"

namespace TolpaArrow::Analytics {
namespace {

namespace Sdk = Platform::Sdk::Analytics;

// Keeps one live controller and passes records to the analytics SDK once it is ready. Awake claims
// the slot and sets the user id, then Start begins the dependency check, whose success raises the
// shared ready flag. LogFields and SetUserProperties test that flag before anything else, and
// OnDestroy frees the slot.
Engine::Ref<TrackerController>& Slot() {
  static Engine::Ref<TrackerController> slot;
  static Platform::StaticStateRegistration reset("TolpaArrow.Analytics.TrackerController", [] { Slot().Reset(); });
  return slot;
}

}  // namespace

TrackerController* TrackerController::Instance() {
  // The scene search below covers calls made while the slot is empty, such as before Awake; what
  // it finds is not stored.
  if (TrackerController* live = Slot().Get()) return live;
  return Engine::FindFirstObjectOfType<TrackerController>();
}

void TrackerController::Awake() {
  auto& slot = Slot();
  if (slot && !slot.Is(this)) {
    // Start reads this flag, so a duplicate does not begin a second dependency check.
    _duplicate = true;
    Engine::Destroy(GetNode());
    return;
  }
  slot = Engine::Ref<TrackerController>(this);
  // The device's own identifier, made per installation on this platform: never the machine's id.
  const std::string& userId = Platform::Device::Info().uniqueIdentifier;
  // An empty id is only logged; events still work without it.
  if (userId.empty()) {
    Engine::Debug::LogWarning("The device has no unique identifier; the analytics user id stays unset.");
  } else {
    Sdk::AnalyticsSdk::Default().SetUserId(userId);
  }
  Engine::SceneManager::DontDestroyOnLoad(GetNode());
}

void TrackerController::Start() {
  if (_duplicate) return;
  // The completion captures this copy instead of the component, so it can still write the flag
  // after the component is gone.
  std::shared_ptr<std::atomic<bool>> ready = _analyticsIsReady;
  Sdk::AnalyticsSdk::Default().CheckAndFixDependenciesAsync([ready](Sdk::EDependencyStatus status) {
    // May run on any thread: only the flag and the thread-safe log are touched.
    if (status == Sdk::EDependencyStatus::Available) {
      // Pairs with the acquire load in AnalyticsIsReady.
      ready->store(true, std::memory_order_release);
      return;
    }
    Platform::Log::Error(
        Platform::Format("Could not resolve all analytics dependencies: {0}", Sdk::DependencyStatusName(status)));
    Platform::Log::Info("analytics rc failed");
  });
}

void TrackerController::OnDestroy() {
  // A duplicate being destroyed must not clear the slot the first controller holds.
  if (Slot().Is(this)) Slot().Reset();
}

std::optional<TrackedEvent> TrackerController::ToEvent(const TrackingFields& fields) {
  std::optional<TrackedEvent> event;
  for (const auto& field : fields) {
    // For eventName "level_track", an unset mode, result "NONE" and an empty lose_reason, the
    // outcome is the event "level_track" with one parameter, the empty lose_reason.
    if (!field.text || *field.text == NONE_TEXT) continue;
    if (!event) {
      event = TrackedEvent{*field.text, {}};
    } else {
      event->parameters.emplace_back(field.name, *field.text);
    }
  }
  return event;
}

void TrackerController::LogFields(const TrackingFields& fields) {
  if (!AnalyticsIsReady()) return;
  const auto event = ToEvent(fields);
  if (!event) return;
  Sdk::AnalyticsSdk::Default().LogEvent(event->name, event->parameters);
}

void TrackerController::SetUserProperties(const USER_PROPERTIES& record) {
  if (!AnalyticsIsReady()) return;
  const auto fields = record.Fields();
  // Relies on Fields() giving the property name at 0 and its value at 1. ToEvent is not involved,
  // so an unset value is sent as an empty text here rather than dropped.
  Sdk::AnalyticsSdk::Default().SetUserProperty(fields[0].text.value_or(""), fields[1].text.value_or(""));
}

}  // namespace TolpaArrow::Analytics
