// The tuning of one audience class (levels and amounts for banners, interstitials and rewards).
#pragma once

#include <string>
#include <tuple>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

// Field names are the record's JSON keys, so they keep the tuning sheet's spelling.
struct UserAttribution {
  // Numbers start at 0 and the name empty, so two freshly made records compare equal.
  int id = 0;
  std::string campName;
  int banner_lv = 0;
  int inter_lv = 0;
  int inter_retry_lv = 0;
  int inter_cd = 0;
  int reward_lives_lv = 0;
  int reward_endgame_lv = 0;
  int reward_booster_lv = 0;
  int reward_revive_lv = 0;
  int coin_endgame_reward = 0;
  // This field and reward_coin differ only by the suffix and share a type, so the compiler would
  // not notice if their keys were swapped in the schema.
  int reward_coin_lv = 0;
  int reward_coin = 0;
  // The five max_ fields each have a counterpart of the same name without the prefix, for example
  // reward_lives_lv for this one. Nothing here checks one against the other.
  int max_reward_lives_lv = 0;
  int max_reward_endgame_lv = 0;
  int max_reward_booster_lv = 0;
  int max_reward_revive_lv = 0;
  int max_reward_coin_lv = 0;
  int day_blended_to_ads = 0;
  int day_iap_to_ads = 0;
  int booster_purchase_amount = 0;
  int booster_price_rate = 0;

  // Compares every field, id and campName included, and takes in a newly added field by itself.
  bool operator==(const UserAttribution&) const = default;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::UserAttribution> {
  using T = TolpaArrow::UserAttribution;
  // Pairs each of the 22 fields with its JSON key, in the order of the struct. Unlike the
  // comparison, this list does not grow by itself: a new field needs its own entry here to have a
  // key.
  static constexpr auto members = std::make_tuple(
      Field("id", &T::id), Field("campName", &T::campName), Field("banner_lv", &T::banner_lv),
      Field("inter_lv", &T::inter_lv), Field("inter_retry_lv", &T::inter_retry_lv), Field("inter_cd", &T::inter_cd),
      Field("reward_lives_lv", &T::reward_lives_lv), Field("reward_endgame_lv", &T::reward_endgame_lv),
      Field("reward_booster_lv", &T::reward_booster_lv), Field("reward_revive_lv", &T::reward_revive_lv),
      Field("coin_endgame_reward", &T::coin_endgame_reward), Field("reward_coin_lv", &T::reward_coin_lv),
      Field("reward_coin", &T::reward_coin), Field("max_reward_lives_lv", &T::max_reward_lives_lv),
      Field("max_reward_endgame_lv", &T::max_reward_endgame_lv),
      Field("max_reward_booster_lv", &T::max_reward_booster_lv),
      Field("max_reward_revive_lv", &T::max_reward_revive_lv), Field("max_reward_coin_lv", &T::max_reward_coin_lv),
      Field("day_blended_to_ads", &T::day_blended_to_ads), Field("day_iap_to_ads", &T::day_iap_to_ads),
      Field("booster_purchase_amount", &T::booster_purchase_amount),
      Field("booster_price_rate", &T::booster_price_rate));
};
