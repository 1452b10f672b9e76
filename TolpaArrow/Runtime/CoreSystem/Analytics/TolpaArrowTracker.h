// The game's analytics calls: one per game event, each sending the seven user properties first.
#pragma once

#include <string_view>
#include <vector>

#include "Platform/Device/DeviceInfo.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/USER_PROPERTIES.h"

namespace TolpaArrow {

class PlayerData;

// Every call does nothing while there is no analytics controller, and sends nothing before the
// controller's dependency check has passed.
class TolpaArrowTracker {
 public:
  // `currentLevelIndex` is the 1-based level number.
  static void TrackLevelStart(int currentLevelIndex);
  static void TrackLevelContinue(std::string_view reason, int trueLevelIndex, std::string_view reviveType);
  static void TrackEndLevel(int currentLevelIndex, float playTime, bool success, std::string_view reason, bool isViewAds,
                            bool isUseBooster, bool forceQuit);
  static void TrackBooster(std::string_view boosterName, int value, bool isBuy, bool isInGame);
  static void TrackSoftCurrency(int value, std::string_view description);
  static void TrackLoading();
  static void TrackAudience(std::string_view actionName, std::string_view audienceName, std::string_view campaignName);

  static void SetUserProperties();
  // The seven properties in the order they are set (device_capacity is never set).
  static std::vector<Analytics::USER_PROPERTIES> UserProperties(const PlayerData& player, const Platform::DeviceInfo& device);
};

}  // namespace TolpaArrow
