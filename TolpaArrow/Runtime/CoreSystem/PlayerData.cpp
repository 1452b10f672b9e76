// The player record's rules.
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/TimeManager.h"

namespace TolpaArrow {

// Carries the player record through loading, saving, reset and the passing of time. OnDataLoaded
// counts the offline span first, then the session and day, and attaches to the clock last. From
// then on ordinary seconds go to lifeInfo.UpdateLifeTimer, while skipped spans go through
// UpdateSkipLifeTimer, the same path as offline time.
PlayerData::PlayerData() : DataContainer(std::string(Platform::Reflection::BareNameOf<PlayerData>())) {}

// Both clock callbacks capture this, so they are disconnected before the members they use are
// destroyed.
PlayerData::~PlayerData() {
  _secondTick.Disconnect();
  _timeSkip.Disconnect();
}

void PlayerData::OnDataLoaded() {
  const DataManager& saves = DataManager::Instance();
  UpdateSkipLifeTimer(WholeSeconds(saves.OfflineTimeSpan()));
  if (saves.IsNewSession()) dayAndSession.BeginSession(saves.IsFirstSessionInDay());
  if (saves.IsFirstSessionInDay()) rewardedAdWatchedToday = 0;
  // Read after BeginSession above, so the check sees the session that has just been started.
  if (dayAndSession.sessionCount == 1) {
    coinInfo.AddCoin(Transaction{Configurations::STARTING_COIN, true, "Starting coin"}, nullptr);
  }
  AttachToClock();
}

void PlayerData::AttachToClock() {
  // A second load must not connect again, or each second would be counted twice.
  if (_secondTick.Connected()) return;
  TimeManager* clock = TimeManager::Instance();
  if (!clock) return;  // the application is quitting
  _secondTick = clock->OnASecondPassedRealtime.Connect([this] { lifeInfo.UpdateLifeTimer(); });
  _timeSkip = clock->OnTimeSkip.Connect([this](int seconds) { UpdateSkipLifeTimer(seconds); });
}

// Raises neither OnSettingsChanged nor OnLevelInfoChanged, and leaves the clock connections in
// place.
void PlayerData::ResetDefault() {
  currentLevel = 0;
  lifeInfo.Reset();
  coinInfo.Reset();
  userAttributionIndex = 0;
  playCount = 0;
  interLevelCooldown = 0;
  dayAndSession.Reset();
  skipAllAd = false;
  rated = false;
  boosterUnlocked = {false, false, false};
  boosterOwned = {0, 0, 0};
  rewardedAdWatchedToday = 0;
  sfxOn = true;
  musicOn = true;
  hapticOn = true;
}

std::string PlayerData::ToSavedText() const { return Platform::Json::ToJson(*this, Platform::Json::Flavour::General); }

void PlayerData::ReadSaved(const Platform::Json::Value& json, Platform::Json::ReadReport& report) {
  Platform::Json::Codec<PlayerData>::Decode(json, *this, Platform::Json::Flavour::FieldBased, report);
}

bool PlayerData::ReadSavedText(std::string_view text, Platform::Json::Limits limits, Platform::Json::ReadReport& report) {
  if (Platform::Json::ReadText(text, *this, Platform::Json::Flavour::FieldBased, report, limits)) return true;
  ResetDefault();  // it may have read some fields before it declined
  return false;
}

void PlayerData::UpdateSkipLifeTimer(int skipDuration) {
  // A clock moved back gives a negative span: it must neither grant unlimited time nor hold the timer back.
  const std::int64_t skipped = std::max(0, skipDuration);
  constexpr std::int64_t INTERVAL = Configurations::REGAIN_LIFE_INTERVAL;
  lifeInfo.infiniteLifeTime = static_cast<int>(std::max<std::int64_t>(0, lifeInfo.infiniteLifeTime - skipped));
  lifeInfo.InvokeOnLifeChanged();

  std::int64_t lives = 0;
  // With an interval of 100, a timer at 30 and a span of 250, 250 / 100 + 1 gives 3 lives and the
  // timer becomes 100 - 50 = 50. A timer equal to the span takes the other branch: it drops to 0
  // with no life yet, and the next tick below the cap grants it.
  if (lifeInfo.regenLifeTimer < skipped) {
    lives = skipped / INTERVAL + 1;
    lifeInfo.regenLifeTimer = static_cast<int>(INTERVAL - skipped % INTERVAL);
  } else {
    lifeInfo.regenLifeTimer = static_cast<int>(lifeInfo.regenLifeTimer - skipped);
  }
  // More than MAX_LIFE lives can never be used, so the count is cut before narrowing; AddLife then
  // caps the sum.
  lifeInfo.AddLife(static_cast<int>(std::min<std::int64_t>(lives, Configurations::MAX_LIFE)));
  lifeInfo.InvokeOnLifeChanged();
  coinInfo.InvokeOnCoinUpdated(nullptr);
  OnLevelInfoChanged.InvokeSafe();
}

void PlayerData::IncreaseLevel() {
  // Stops at the largest int, because signed overflow is undefined; the event is raised even then.
  if (currentLevel < std::numeric_limits<int>::max()) ++currentLevel;
  OnLevelInfoChanged.InvokeSafe();
}

void PlayerData::InvokeSettingsChanged() { OnSettingsChanged.InvokeSafe(); }

}  // namespace TolpaArrow
