// The settings asset of the game's remotely tunable values (keys, defaults and stored values are asset data).
#pragma once

#include <string>
#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/CoreSystem/InterAdsConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollectionBase.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigEntry.h"
#include "TolpaArrow/Runtime/CoreSystem/UserAttributionConfig.h"

namespace TolpaArrow {

class RemoteConfigCollection : public RemoteConfigCollectionBase<RemoteConfigCollection> {
 public:
  // Nothing reads it.
  RemoteConfigEntry<int> interCoolDown;
  RemoteConfigEntry<InterAdsConfig> interAdsConfig;
  // The banner shows only when currentLevel + 1 is at least this.
  RemoteConfigEntry<int> miniumLevelsForBanner;
  // The 0-based currentLevel at which the home screen first offers rate-us.
  RemoteConfigEntry<int> rateUsShowLevel;
  // Rate-us again whenever (currentLevel - rateUsShowLevel) is a multiple of this; 0: never again.
  RemoteConfigEntry<int> rateUsLevelCooldown;
  // 1 switches the level overrides on.
  RemoteConfigEntry<int> handcraftedLevelActive;
  // Above 0: a revive is free of ads while the level number (index + 1) is at most this.
  RemoteConfigEntry<int> freeToPlayLevel;
  // After a win, from this 0-based currentLevel on the player returns to the menu.
  RemoteConfigEntry<int> noReturnToMenuLevel;
  // Nothing reads it.
  RemoteConfigEntry<UserAttributionConfig> userAttributionConfig;
  // The banner's master switch.
  RemoteConfigEntry<bool> bannerEnable;
  // JSON text of a BoosterConfigs: the level number from which each booster button shows.
  RemoteConfigEntry<std::string> boosterLevelShow;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::RemoteConfigCollection, "TolpaArrow.Runtime.CoreSystem", "RemoteConfigCollection");

template <>
struct Platform::Json::Schema<TolpaArrow::RemoteConfigCollection> {
  using T = TolpaArrow::RemoteConfigCollection;
  static constexpr auto members = std::make_tuple(
      Field("interCoolDown", &T::interCoolDown), Field("interAdsConfig", &T::interAdsConfig),
      Field("miniumLevelsForBanner", &T::miniumLevelsForBanner), Field("rateUsShowLevel", &T::rateUsShowLevel),
      Field("rateUsLevelCooldown", &T::rateUsLevelCooldown), Field("handcraftedLevelActive", &T::handcraftedLevelActive),
      Field("freeToPlayLevel", &T::freeToPlayLevel), Field("noReturnToMenuLevel", &T::noReturnToMenuLevel),
      Field("userAttributionConfig", &T::userAttributionConfig), Field("bannerEnable", &T::bannerEnable),
      Field("boosterLevelShow", &T::boosterLevelShow));
};
