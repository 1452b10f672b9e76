// One full-screen format in the bid-floor mode: a default ad unit without a floor, kept loaded (at once,
// every 60 s of game time, with back-off after failures), and a ladder of floor-priced units. Two seconds
// after each successful default load, and after each closed ad, a round tries the ladder from a few
// floors above the default unit's eCPM downwards, one unit at a time, until one loads. A show takes the
// ready unit with the highest eCPM. All timers run on the SDK host in game time and are never cancelled,
// but for the watchdog of a round, which a newer round replaces.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Platform/Reflection/EnumNames.h"
#include "Quarn/AdDebugger.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/Advertisement/Mediation/AdProviderBase.h"
#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/Advertisement/Mediation/BFSuperConfig.h"
#include "Quarn/Advertisement/Mediation/IAdsUnitProvider.h"
#include "Quarn/Advertisement/Mediation/MediationSegmentManager.h"
#include "Quarn/QuarnGo.h"

namespace Quarn::Advertisement::Mediation {

template <typename TUnit>
class AdUnitProviderBase : public AdProviderBase, public IAdsUnitProvider {
 public:
  static constexpr double AUTO_LOAD_INTERVAL_SECONDS = 60.0;
  static constexpr double BIDFLOOR_CHECK_DELAY_SECONDS = 2.0;
  static constexpr int MAX_RETRY_ATTEMPTS = 6;
  static constexpr double CLEAR_FLAG_BIDFLOOR_LOADING_DELAY = 600.0;

  AdUnitProviderBase() = default;
  ~AdUnitProviderBase() override = default;
  AdUnitProviderBase(const AdUnitProviderBase&) = delete;
  AdUnitProviderBase& operator=(const AdUnitProviderBase&) = delete;

  bool IsOpportunitySuccess() const override { return IsReady(); }
  // Whether the game lets this format load now.
  virtual bool CanLoad() const = 0;
  // Switches off the SDK's own automatic retries for the unit.
  virtual void DisableAutoRetry(const std::string& adId) = 0;

  // Keeps the configuration, creates the units and starts loading. No configuration, or one without a
  // default ad unit id, is a misuse: an error line, then ArgumentException naming "config".
  void Init(const BFSuperAdUnitConfig* config) {
    if (!config) {
      AdDebugger::LogError("[Provider] Config is null");
      throw ArgumentException("Configuration cannot be null", "config");
    }
    if (config->DefaultId.empty()) {
      AdDebugger::LogError("[Provider] DefaultId is null or empty");
      throw ArgumentException("Default ad unit ID cannot be null or empty", "config");
    }
    _configuration = std::make_unique<BFSuperAdUnitConfig>(*config);
    const std::string format = Platform::Reflection::EnumText(this->Format());
    _defaultAdUnit = CreateAdUnit(format + "Default", config->DefaultId, 0, 0);

    std::vector<std::pair<std::string, double>> floors;
    for (const auto& id : config->BidfloorIds) floors.emplace_back(id, MediationSegmentManager::GetFloor(id, this->Format()));
    std::stable_sort(floors.begin(), floors.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::size_t count = floors.size();
    for (std::size_t i = 0; i < count; ++i) {
      const float failChance = 0.5f + 0.5f * static_cast<float>(i) / static_cast<float>(count);
      const std::string identifier = format + "Bidfloor" + std::to_string(i) + "_" + AdText::Fixed(floors[i].second, 2);
      if (TUnit* unit = CreateAdUnit(identifier, floors[i].first, failChance, floors[i].second)) _bidfloorAdUnits.push_back(unit);
    }
    if (!config->BidFloorAutoRetry) {
      for (TUnit* unit : _bidfloorAdUnits) {
        try {
          DisableAutoRetry(unit->AdId());
        } catch (...) {
          // The SDK's refusal changes nothing here: its retries just stay on.
        }
      }
    }

    _isBidfloorLoadingAllowed = true;
    StartOpportunity();
    QuarnGo::SStartRoutine(AutoLoad(_life, this));
  }

  // Some unit is ready to show.
  bool IsReady() const override {
    return std::any_of(_allIds.begin(), _allIds.end(), [](const auto& unit) { return unit->IsReady(); });
  }
  // Every unit in creation order: the default unit, then the ladder from the lowest floor up.
  std::vector<AdUnit*> AllIds() const override {
    std::vector<AdUnit*> units;
    for (const auto& unit : _allIds) units.push_back(unit.get());
    return units;
  }

  // Shows the ready unit with the highest eCPM (ties keep creation order, so the default unit wins
  // them) and returns it. `onClose` runs once when that ad closes or fails to display; each show keeps
  // its own. With no ready unit, or when the unit's show is refused, nothing, and `onClose` is neither
  // kept nor run.
  TUnit* ShowBestUnit(std::function<void()> onClose) {
    TUnit* best = SelectBestAvailableAdUnit();
    if (!best) return nullptr;
    best->SetOnClose(WhileAlive([this, onClose = std::move(onClose)]() mutable { OnAdClosed(std::exchange(onClose, nullptr)); }));
    best->SetOnShowSuccess(WhileAlive([this](const AdInfoPtr& info) { OpportunityShowSuccess(info); }));
    best->SetOnShowFail(WhileAlive([this](const ErrorInfoPtr& error) { OpportunityShowFail(error); }));
    return best->Show() ? best : nullptr;
  }

  TUnit* DefaultAdUnit() const { return _defaultAdUnit; }
  // The floor units in ascending order of floor price.
  const std::vector<TUnit*>& BidfloorAdUnits() const { return _bidfloorAdUnits; }
  // Null before Init.
  const BFSuperAdUnitConfig* Configuration() const { return _configuration.get(); }
  int RetryAttemptCount() const { return _retryAttemptCount; }
  bool RetryPending() const { return _retryPending; }
  bool IsBidfloorLoading() const { return _isBidfloorLoading; }
  bool IsBidfloorLoadingAllowed() const { return _isBidfloorLoadingAllowed; }
  bool IsBidfloorRoundInProgress() const { return _isBidfloorRoundInProgress; }
  int CurrentBidfloorBottomIndex() const { return _currentBidfloorBottomIndex; }
  int RemainingAutoReloadCount() const { return _remainingAutoReloadCount; }
  // How many floors a round may try; 0 without configuration.
  int LoadCount() const { return _configuration ? _configuration->BidFloorLoadCount : 0; }
  // The wait before the retry of the given consecutive default failure: 2 to the power min(count, 6).
  static double RetryDelay(int failures) { return static_cast<double>(1 << std::clamp(failures, 0, MAX_RETRY_ATTEMPTS)); }

 protected:
  template <typename F>
  auto WhileAlive(F body) {
    return [life = std::weak_ptr<int>(_life), body = std::move(body)](auto&&... args) mutable {
      if (life.lock()) body(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  TUnit* CreateAdUnit(const std::string& identifier, const std::string& id, float loadFailChance, double price) {
    if (id.empty()) {
      AdDebugger::LogError("Ad unit ID is null or empty for identifier: " + identifier);
      return nullptr;
    }
    auto unit = std::make_unique<TUnit>();
    unit->SetIdentifier(identifier);
    unit->SetAdId(id);
    unit->SetEditorLoadFailChange(loadFailChance);
    unit->SetBidPrice(price);
    unit->Init();
    _allIds.push_back(std::move(unit));
    return _allIds.back().get();
  }

  static Engine::Routine AutoLoad(std::weak_ptr<int> life, AdUnitProviderBase* self) {
    while (true) {
      if (!life.lock()) co_return;
      self->TryLoadDefaultAd();
      co_await Engine::WaitForSeconds(static_cast<float>(AUTO_LOAD_INTERVAL_SECONDS));
    }
  }

  static Engine::Routine RetryAfter(std::weak_ptr<int> life, AdUnitProviderBase* self, double delay) {
    co_await Engine::WaitForSeconds(static_cast<float>(delay));
    if (!life.lock()) co_return;
    self->_retryPending = false;
    self->TryLoadDefaultAd();
  }

  static Engine::Routine ClearBidfloorLoading(std::weak_ptr<int> life, AdUnitProviderBase* self) {
    co_await Engine::WaitForSeconds(static_cast<float>(CLEAR_FLAG_BIDFLOOR_LOADING_DELAY));
    if (!life.lock()) co_return;
    self->_isBidfloorLoading = false;  // and nothing else: no new round is allowed until an ad closes
  }

  // Loaded, and held by the SDK whether or not its show is under way.
  static bool Holds(const TUnit* unit) { return unit && unit->HoldsLoadedAd(); }

  void TryLoadDefaultAd() {
    if (Holds(_defaultAdUnit)) return;
    if (!CanLoad()) {
      HandleDefaultAdLoadFailure();
      return;
    }
    _defaultAdUnit->Load(WhileAlive([this](const AdInfoPtr& info) { OnDefaultAdLoadSuccess(info); }),
                         WhileAlive([this](const ErrorInfoPtr&) { HandleDefaultAdLoadFailure(); }));
  }

  void OnDefaultAdLoadSuccess(const AdInfoPtr& info) {
    _retryAttemptCount = 0;
    QuarnGo::Instance()->InvokeDelay(WhileAlive([this] { TryLoadBidfloorAds(); }), static_cast<float>(BIDFLOOR_CHECK_DELAY_SECONDS));
    OpportunitySuccess(info);
  }

  // One retry waits at a time: a failure while one is scheduled joins it and is not counted.
  void HandleDefaultAdLoadFailure() {
    if (_retryPending) return;
    _retryAttemptCount = std::min(_retryAttemptCount + 1, MAX_RETRY_ATTEMPTS);
    _retryPending = true;
    QuarnGo::SStartRoutine(RetryAfter(_life, this, RetryDelay(_retryAttemptCount)));
  }

  double GetDefaultAdRevenue() const { return Holds(_defaultAdUnit) ? _defaultAdUnit->Ecpm() : 0.0; }

  bool IsBidfloorCacheFull() const {
    const int limit = _configuration ? std::max(_configuration->AutoReloadConfig.MaxCacheCount, 0) : 0;
    const auto ready = std::count_if(_bidfloorAdUnits.begin(), _bidfloorAdUnits.end(), [](const TUnit* unit) { return Holds(unit); });
    return ready >= limit;
  }

  void TryLoadBidfloorAds() {
    if (_isBidfloorLoading || !_isBidfloorLoadingAllowed || IsBidfloorCacheFull()) return;
    const double price = GetDefaultAdRevenue();
    const auto above = std::find_if(_bidfloorAdUnits.begin(), _bidfloorAdUnits.end(), [price](const TUnit* unit) { return unit->BidPrice() > price; });
    if (above == _bidfloorAdUnits.end()) return;
    const std::int64_t bottom = above - _bidfloorAdUnits.begin();
    // 64-bit, so a huge count from the remote data means "up to the last floor".
    const std::int64_t last = static_cast<std::int64_t>(_bidfloorAdUnits.size()) - 1;
    const std::int64_t top = std::min(bottom + static_cast<std::int64_t>(LoadCount()) - 1, last);
    LoadBidfloor(top, bottom);
  }

  void LoadBidfloor(std::int64_t top, std::int64_t bottom) {
    _isBidfloorLoading = true;
    if (_clearFlagBidfloorLoadingRoutine.IsRunning()) QuarnGo::Instance()->StopRoutine(_clearFlagBidfloorLoadingRoutine);
    _clearFlagBidfloorLoadingRoutine = QuarnGo::SStartRoutine(ClearBidfloorLoading(_life, this));
    _isBidfloorLoadingAllowed = false;
    _isBidfloorRoundInProgress = true;
    _currentBidfloorBottomIndex = static_cast<int>(bottom);
    ++_round;
    LoadBidfloorAdAtIndex(top, _round);
  }

  // One step of round `round`: the unit at `index` loads when it may, else the round ends. Answers that
  // come after their round has ended (a load the watchdog gave up on) no longer steer the rounds.
  void LoadBidfloorAdAtIndex(std::int64_t index, std::uint64_t round) {
    const bool inLadder = index >= _currentBidfloorBottomIndex && index < static_cast<std::int64_t>(_bidfloorAdUnits.size());
    TUnit* unit = inLadder ? _bidfloorAdUnits[static_cast<std::size_t>(index)] : nullptr;
    if (!unit || !CanLoad() || unit->IsLoading() || Holds(unit) || !(unit->BidPrice() > GetDefaultAdRevenue())) {
      OnBidfloorRoundEnd();
      return;
    }
    unit->Load(WhileAlive([this, round](const AdInfoPtr& info) {
                 OpportunitySuccess(info);
                 if (round == _round) OnBidfloorRoundEnd();
               }),
               WhileAlive([this, index, round](const ErrorInfoPtr&) {
                 if (round != _round || !_isBidfloorRoundInProgress) return;
                 if (index > _currentBidfloorBottomIndex) {
                   LoadBidfloorAdAtIndex(index - 1, round);
                 } else {
                   OnBidfloorRoundEnd();
                 }
               }));
  }

  void OnBidfloorRoundEnd() {
    _isBidfloorRoundInProgress = false;
    _isBidfloorLoadingAllowed = true;
    _isBidfloorLoading = false;  // the watchdog is left running; it only clears the same flag
  }

  TUnit* SelectBestAvailableAdUnit() const {
    TUnit* best = nullptr;
    for (const auto& unit : _allIds) {
      if (unit->IsReady() && (!best || unit->Ecpm() > best->Ecpm())) best = unit.get();
    }
    return best;
  }

  // The unit's close callback: after its ad is hidden, and before the show-fail callback of a failed display.
  void OnAdClosed(std::function<void()> onClose) {
    if (onClose) onClose();
    RestartAdLoadingCycle();
  }

  void RestartAdLoadingCycle() {
    _isBidfloorLoadingAllowed = true;
    if (Holds(_defaultAdUnit)) {
      TryLoadBidfloorAds();
    } else {
      TryLoadDefaultAd();
    }
  }

  std::vector<std::unique_ptr<TUnit>> _allIds;
  TUnit* _defaultAdUnit = nullptr;
  std::vector<TUnit*> _bidfloorAdUnits;
  std::unique_ptr<BFSuperAdUnitConfig> _configuration;
  bool _isBidfloorLoadingAllowed = true;
  bool _isBidfloorLoading = false;
  bool _isBidfloorRoundInProgress = false;
  int _retryAttemptCount = 0;
  bool _retryPending = false;
  int _remainingAutoReloadCount = -1;
  int _currentBidfloorBottomIndex = 0;
  std::uint64_t _round = 0;
  Engine::RoutineHandle _clearFlagBidfloorLoadingRoutine;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation
