// All of the SDK's event records: the ad module's ad events and two sample records.
#pragma once

#include "Quarn/EventBus/AdClickEvent.h"
#include "Quarn/EventBus/AdImpressionEvent.h"
#include "Quarn/EventBus/AdLoadedEvent.h"
#include "Quarn/EventBus/AdPaidEvent.h"
#include "Quarn/EventBus/DirectInitializedEvent.h"
#include "Quarn/EventBus/MediationInitializedEvent.h"
#include "Quarn/EventBus/PlayerEvent.h"
#include "Quarn/EventBus/TestEvent.h"
