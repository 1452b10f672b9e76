// The game's fixed tuning constants, the names of its ad placements, and the accessors of its tunable values.
#pragma once

#include <functional>
#include <string_view>

namespace TolpaArrow {

class RemoteConfigCollection;

class Configurations {
 public:
  static constexpr int MAX_LIFE = 5;
  // Seconds per life regained while below the cap.
  static constexpr int REGAIN_LIFE_INTERVAL = 30;
  static constexpr int INITIAL_LIFE = 5;
  // Coins granted in the first session.
  static constexpr int STARTING_COIN = 100;
  // Seconds of interstitial cooldown after an interstitial, and after a rewarded ad.
  static constexpr int AD_INTERVAL = 90;
  static constexpr int AD_INTERVAL_AFTER_REWARD = 90;

  // Rewarded placements.
  static constexpr std::string_view RW_REGAIN_LIFE = "RW_REGAIN_LIFE";
  static constexpr std::string_view RW_CONTINUE = "RW_CONTINUE";
  static constexpr std::string_view RW_MULTIPLY_COIN = "RW_MULTIPLY_COIN";
  static constexpr std::string_view RW_BUY_BOOSTER = "RW_BUY_BOOSTER";
  static constexpr std::string_view RW_BUY_LIFE = "RW_BUY_LIFE";
  static constexpr std::string_view RW_EXTRA_COIN = "RW_EXTRA_COIN";
  static constexpr std::string_view RW_HINT = "RW_HINT";
  // Interstitial placements.
  static constexpr std::string_view FA_END_LEVEL = "FA_END_LEVEL";
  static constexpr std::string_view FA_FAIL_LEVEL = "FA_FAIL_LEVEL";
  static constexpr std::string_view FA_REPLAY = "FA_REPLAY";

  // Resolves every tunable value once (remote, else cached, else default); the globals run it when the
  // remote configuration has its data.
  static void Initialize();
  static bool IsInitialized();
  static void RegisterOnInitComplete(std::function<void()> callback);
  // The banner's level number threshold and master switch.
  static int BANNER_MINIMUM_LEVEL();
  static bool BANNER_ENABLE();
  // The tunable-value settings asset.
  static RemoteConfigCollection& remoteConfig();
};

}  // namespace TolpaArrow
