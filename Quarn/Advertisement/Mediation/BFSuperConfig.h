// The bid-floor mode's configuration, read from the remote ad data with the field-based JSON reader:
// per full-screen format a default ad unit and the ids of its floor-priced ladder, and the banner's id.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"

namespace Quarn::Advertisement::Mediation {

// Automatic reloading of the ladder; not part of the JSON, so it stays at these defaults (off).
struct BFSuperAutoReloadConfig {
  bool Enable = false;
  std::int32_t ReloadInterval = 99999;  // seconds
  std::int32_t ReloadCount = -1;
  std::int32_t MaxCacheCount = 1;

  bool operator==(const BFSuperAutoReloadConfig&) const = default;
};

struct BFSuperAdUnitConfig {
  std::string DefaultId;  // required
  std::vector<std::string> BidfloorIds;  // in any order
  std::int32_t BidFloorLoadCount = 3;  // how many floors one round may try
  bool BidFloorAutoRetry = false;  // false: the SDK's own retries are switched off for every floor unit
  BFSuperAutoReloadConfig AutoReloadConfig;

  // DefaultId, then the BidfloorIds in their order.
  std::vector<std::string> AllIds() const {
    std::vector<std::string> ids{DefaultId};
    ids.insert(ids.end(), BidfloorIds.begin(), BidfloorIds.end());
    return ids;
  }

  bool operator==(const BFSuperAdUnitConfig&) const = default;
};

struct BFSuperConfig {
  BFSuperAdUnitConfig Interstitial;
  BFSuperAdUnitConfig Rewarded;
  std::string Banner;  // the banner's ad unit id

  bool operator==(const BFSuperConfig&) const = default;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::BFSuperAdUnitConfig, "Quarn.Advertisement.Mediation", "BFSuperAdUnitConfig");
TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::BFSuperConfig, "Quarn.Advertisement.Mediation", "BFSuperConfig");

template <>
struct Platform::Json::Schema<Quarn::Advertisement::Mediation::BFSuperAdUnitConfig> {
  using C = Quarn::Advertisement::Mediation::BFSuperAdUnitConfig;
  static constexpr auto members =
      std::make_tuple(Field("DefaultId", &C::DefaultId), Field("BidfloorIds", &C::BidfloorIds),
                      Field("BidFloorLoadCount", &C::BidFloorLoadCount), Field("BidFloorAutoRetry", &C::BidFloorAutoRetry));
};

template <>
struct Platform::Json::Schema<Quarn::Advertisement::Mediation::BFSuperConfig> {
  using C = Quarn::Advertisement::Mediation::BFSuperConfig;
  static constexpr auto members =
      std::make_tuple(Field("Interstitial", &C::Interstitial), Field("Rewarded", &C::Rewarded), Field("Banner", &C::Banner));
};
