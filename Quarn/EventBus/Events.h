// The SDK's event records: the ad module's ad events and two sample records.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

// An ad was clicked.
struct AdClickEvent : IEvent {
  EAdFormat Format = EAdFormat::Interstitial;
};

// An ad was displayed at a placement.
struct AdImpressionEvent : IEvent {
  std::string AdUnit;
  EAdFormat Format = EAdFormat::Interstitial;
  std::string Position;
};

// An ad has loaded.
struct AdLoadedEvent : IEvent {
  std::string AdUnit;
  EAdFormat Format = EAdFormat::Interstitial;
};

// An impression's revenue was reported.
struct AdPaidEvent : IEvent {
  EAdFormat Format = EAdFormat::Interstitial;
  double Revenue = 0;
};

// The mediation SDK has initialised.
struct MediationInitializedEvent : IEvent {};

// Declared for direct ad networks; nothing raises it.
struct DirectInitializedEvent : IEvent {};

// Sample records; nothing raises them.
struct TestEvent : IEvent {};
struct PlayerEvent : IEvent {
  int health = 0;
  int mana = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdClickEvent, "Quarn", "AdClickEvent");
TOLPA_TYPE_NAME(Quarn::AdImpressionEvent, "Quarn", "AdImpressionEvent");
TOLPA_TYPE_NAME(Quarn::AdLoadedEvent, "Quarn", "AdLoadedEvent");
TOLPA_TYPE_NAME(Quarn::AdPaidEvent, "Quarn", "AdPaidEvent");
TOLPA_TYPE_NAME(Quarn::MediationInitializedEvent, "Quarn", "MediationInitializedEvent");
TOLPA_TYPE_NAME(Quarn::DirectInitializedEvent, "Quarn", "DirectInitializedEvent");
TOLPA_TYPE_NAME(Quarn::TestEvent, "Quarn", "TestEvent");
TOLPA_TYPE_NAME(Quarn::PlayerEvent, "Quarn", "PlayerEvent");
