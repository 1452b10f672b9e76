// The game's analytics calls.
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TolpaArrowTracker.h"

#include <string>

#include "Platform/Format.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_AUDIENCE_TRACK.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_BOOSTER_TRACK.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_LEVEL_TRACK.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_LOADING_SCREEN.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/Feature_SOFT_CURRENCY.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackerController.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {
namespace {

using namespace Analytics;
using Level = Feature_LEVEL_TRACK;

// Translates game events into analytics records and sends them. Each Track call fills one record
// and passes it to Send, which first sets the user properties from the player data and the device
// information and then logs the record through TrackerController. The controller is looked up
// again for each send, so no state is kept here and a missing controller just means that nothing
// goes out.
const char* ReachabilityName(Platform::NetworkReachability reachability) {
  switch (reachability) {
    case Platform::NetworkReachability::NotReachable: return "NotReachable";
    case Platform::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case Platform::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the three cases, which then counts as no connection.
  return "NotReachable";
}

// Never gives NONE, so a false is reported as "_0" instead of being left out of the event.
TrackFlag Flag(bool on) { return on ? TrackFlag::_1 : TrackFlag::_0; }

// The user properties, then the record.
template <typename Record>
void Send(const Record& record) {
  // Each of the two steps looks up the controller for itself, so either copes when there is none.
  TolpaArrowTracker::SetUserProperties();
  if (TrackerController* controller = TrackerController::Instance()) controller->LogEvent(record);
}

// Fills what all level events share and leaves the rest unset for the caller. Level 5 with _start
// and _start gives mode "normal" and level "5"; the number is sent as given, without the shift
// that UserProperties makes.
Level LevelRecord(Level::ActionName action, Level::ActionType type, int level) {
  Level record;
  record.action_name = action;
  record.action_type = type;
  record.mode = "normal";
  record.level = std::to_string(level);
  return record;
}

}  // namespace

std::vector<USER_PROPERTIES> TolpaArrowTracker::UserProperties(const PlayerData& player, const Platform::DeviceInfo& device) {
  // The stored level is zero-based, so 4 is sent as "5"; it is widened before the addition so that
  // the largest int cannot overflow. The hard currency is the constant "0".
  return {{USER_PROPERTIES_TYPE::unlock_level, std::to_string(static_cast<long long>(player.currentLevel) + 1)},
          {USER_PROPERTIES_TYPE::soft_currency_current, std::to_string(player.coinInfo.TotalCoin())},
          {USER_PROPERTIES_TYPE::hard_currency_current, "0"},
          {USER_PROPERTIES_TYPE::status_internet, ReachabilityName(device.reachability)},
          {USER_PROPERTIES_TYPE::device_ram, std::to_string(device.systemMemoryMb)},
          {USER_PROPERTIES_TYPE::device_chip, device.deviceModel},
          {USER_PROPERTIES_TYPE::device_dpi, Platform::ToText(device.screenDpi)}};
}

void TolpaArrowTracker::SetUserProperties() {
  TrackerController* controller = TrackerController::Instance();
  // Leaving before the list is built means that player and device data are not read for nothing.
  if (!controller) return;
  for (const auto& property : UserProperties(PlayerData::Instance(), Platform::Device::Info())) {
    controller->SetUserProperties(property);
  }
}

void TolpaArrowTracker::TrackLevelStart(int currentLevelIndex) {
  Send(LevelRecord(Level::ActionName::_start, Level::ActionType::_start, currentLevelIndex));
}

void TolpaArrowTracker::TrackLevelContinue(std::string_view reason, int trueLevelIndex, std::string_view reviveType) {
  // A revive happens in the middle of a level, hence the type _action; the result, the duration
  // and both flags stay unset and are left out.
  Level record = LevelRecord(Level::ActionName::_revive, Level::ActionType::_action, trueLevelIndex);
  record.revive_reason = std::string(reason);
  record.revive_type = std::string(reviveType);
  Send(record);
}

void TolpaArrowTracker::TrackEndLevel(int currentLevelIndex, float playTime, bool success, std::string_view reason,
                                      bool isViewAds, bool isUseBooster, bool forceQuit) {
  Level record = LevelRecord(Level::ActionName::_end, Level::ActionType::_end, currentLevelIndex);
  record.duration = Platform::ToText(playTime);
  // On a loss, forceQuit outranks the given reason: reason "Time" with forceQuit true sends "Force
  // Quit". On a win both are ignored.
  record.result = success ? Level::Result::_win : Level::Result::_lose;
  record.is_use_booster = Flag(isUseBooster);
  // A win sends the reason as an empty parameter, not left out.
  record.lose_reason = success ? std::string() : forceQuit ? std::string("Force Quit") : std::string(reason);
  record.is_view_ads = Flag(isViewAds);
  Send(record);
}

void TolpaArrowTracker::TrackBooster(std::string_view boosterName, int value, bool isBuy, bool isInGame) {
  Feature_BOOSTER_TRACK record;
  record.placement = isInGame ? "In Game" : "Shop";
  // The direction depends on isBuy alone, not on the sign of value. Using 2 of a booster in a
  // level sends placement "In Game", action "_out" and value "2".
  record.action_name = isBuy ? TrackInOut::_in : TrackInOut::_out;
  record.action_type = TrackAction::_action;
  record.booster_name = std::string(boosterName);
  record.value = std::to_string(value);
  Send(record);
}

void TolpaArrowTracker::TrackSoftCurrency(int value, std::string_view description) {
  Feature_SOFT_CURRENCY record;
  record.value = std::to_string(value);
  record.placement = std::string(description);
  record.action_type = TrackAction::_action;
  record.currency = "Coin";
  // Zero counts as coming in. The sign also stays in the text, so -50 is sent as value "-50" with
  // "_out".
  record.action_name = value < 0 ? TrackInOut::_out : TrackInOut::_in;
  Send(record);
}

void TolpaArrowTracker::TrackLoading() {
  Feature_LOADING_SCREEN record;
  record.action_name = Feature_LOADING_SCREEN::ActionName::_end;
  record.duration = "6";
  Send(record);
}

void TolpaArrowTracker::TrackAudience(std::string_view actionName, std::string_view audienceName,
                                      std::string_view campaignName) {
  Feature_AUDIENCE_TRACK record;
  record.campaign_name = std::string(campaignName);
  record.audience_name = std::string(audienceName);
  // The comparison is exact and case-sensitive: any text other than "start", even an empty one, is
  // sent as "_switch".
  record.action_name =
      actionName == "start" ? Feature_AUDIENCE_TRACK::ActionName::_start : Feature_AUDIENCE_TRACK::ActionName::_switch;
  Send(record);
}

}  // namespace TolpaArrow
