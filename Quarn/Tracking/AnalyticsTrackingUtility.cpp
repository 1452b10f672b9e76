// Guarded access to the analytics service.
#include "Quarn/Tracking/AnalyticsTrackingUtility.h"

#include "Quarn/Debugger.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "Quarn/Tracking/IAnalyticsTracking.h"

namespace Quarn {
namespace {

// Looks the analytics service up in the global locator on each call and keeps no pointer, so a
// later registration or a destroyed service is noticed. The public calls go through Exist first,
// then look the service up again to forward. Without one, the event or property is dropped, not
// queued.
IAnalyticsTracking* Registered() {
  IAnalyticsTracking* service = nullptr;
  ServiceLocator::Global().TryGet(service);
  return service;
}

}  // namespace

bool AnalyticsTrackingUtility::Exist() {
  if (Registered()) return true;
  Debugger::LogError("AnalyticsTracking is not initialized");
  return false;
}

void AnalyticsTrackingUtility::LogEvent(const ITrackingScript& trackingElement) {
  if (Exist()) Registered()->LogEvent(trackingElement);
}

void AnalyticsTrackingUtility::SetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
  if (Exist()) Registered()->SetUserProperty(propertyName, propertyValue);
}

}  // namespace Quarn
