// The player's saved state and the rules that run on it: reset, the loaded hook, lives for skipped time.
// One data asset for the run, kept by the save system.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Corvane/Runtime/Data/ScriptableSetting.h"
#include "Engine/Core/Event.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/CoreSystem/CoinInfo.h"
#include "TolpaArrow/Runtime/CoreSystem/DataContainer.h"
#include "TolpaArrow/Runtime/CoreSystem/DayAndSession.h"
#include "TolpaArrow/Runtime/CoreSystem/LifeInfo.h"
#include "TolpaArrow/Runtime/CoreSystem/UserAttributionType.h"

namespace TolpaArrow {

class PlayerData : public DataContainer, public Corvane::Runtime::Data::ScriptableSetting<PlayerData> {
 public:
  PlayerData();
  ~PlayerData() override;

  int currentLevel = 0;  // 0-based index of the level to play next
  LifeInfo lifeInfo;
  CoinInfo coinInfo;
  int userAttributionIndex = 0;  // a UserAttributionType value
  int playCount = 0;
  int interLevelCooldown = 0;
  DayAndSession dayAndSession;
  std::vector<bool> boosterUnlocked{false, false, false};
  std::vector<int> boosterOwned{0, 0, 0};
  int rewardedAdWatchedToday = 0;
  bool skipAllAd = false;  // developer switch: every ad request succeeds at once without an ad
  bool rated = false;
  bool sfxOn = true;
  bool musicOn = true;
  bool hapticOn = true;
  Engine::Event<> OnSettingsChanged;   // not saved
  Engine::Event<> OnLevelInfoChanged;  // not saved

  std::int64_t Coin() const { return coinInfo.TotalCoin(); }
  bool IsLifeAvailable() const { return lifeInfo.life > 0 || lifeInfo.infiniteLifeTime > 0; }
  UserAttributionType GetUserAttributionType() const { return static_cast<UserAttributionType>(userAttributionIndex); }
  void SetUserAttributionType(UserAttributionType type) { userAttributionIndex = static_cast<int>(type); }

  // Counts the offline span into the lives, the session and day, grants the starting coins in the first
  // session and attaches the lives to the clock (once per run).
  void OnDataLoaded() override;
  // Every saved field to its default; callbacks keep their subscribers.
  void ResetDefault() override;
  std::string ToSavedText() const override;
  void ReadSaved(const Platform::Json::Value& json, Platform::Json::ReadReport& report) override;
  bool ReadSavedText(std::string_view text, Platform::Json::Limits limits, Platform::Json::ReadReport& report) override;

  // Lives for `skipDuration` seconds not ticked (offline, or paused); below zero counts as zero.
  // With I = REGAIN_LIFE_INTERVAL: when the timer is below the span, span / I + 1 lives come and the timer
  // becomes I - span mod I; otherwise the timer runs down by the span.
  void UpdateSkipLifeTimer(int skipDuration);
  void IncreaseLevel();
  // The level number shown to players.
  int GetCurrentLevel() const { return currentLevel + 1; }
  void InvokeSettingsChanged();

 private:
  void AttachToClock();

  Engine::Connection _secondTick;
  Engine::Connection _timeSkip;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::PlayerData, "TolpaArrow.Runtime.CoreSystem", "PlayerData");

template <>
struct Platform::Json::Schema<TolpaArrow::PlayerData> {
  using T = TolpaArrow::PlayerData;
  static constexpr auto members = std::make_tuple(
      Field("currentLevel", &T::currentLevel), Field("lifeInfo", &T::lifeInfo), Field("coinInfo", &T::coinInfo),
      Field("userAttributionIndex", &T::userAttributionIndex), Field("playCount", &T::playCount),
      Field("interLevelCooldown", &T::interLevelCooldown), Field("dayAndSession", &T::dayAndSession),
      Field("boosterUnlocked", &T::boosterUnlocked), Field("boosterOwned", &T::boosterOwned),
      Field("rewardedAdWatchedToday", &T::rewardedAdWatchedToday), Field("skipAllAd", &T::skipAllAd),
      Field("rated", &T::rated), Field("sfxOn", &T::sfxOn), Field("musicOn", &T::musicOn),
      Field("hapticOn", &T::hapticOn), Property("UserAttributionType", &T::GetUserAttributionType),
      Property("Coin", &T::Coin), Property("IsLifeAvailable", &T::IsLifeAvailable),
      Property("name", &TolpaArrow::DataContainer::Name), Property("hideFlags", &TolpaArrow::DataContainer::HideFlags));
};
