// What the default provider's interstitial and rewarded sides share: one unit kept loaded (a load when
// created, a check every 60 s of game time, a retry after each failure waiting 2, 4, 8, 16, 32, then
// every 64 s, and a reload after each close), and the opportunity of its format.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Quarn/Advertisement/Mediation/AdProviderBase.h"
#include "Quarn/Advertisement/Mediation/IAdsUnitProvider.h"
#include "Quarn/QuarnGo.h"

namespace Quarn::Advertisement::Mediation {

template <typename TUnit>
class DefaultUnitProvider : public AdProviderBase, public IAdsUnitProvider {
 public:
  static constexpr float AUTO_LOAD_INTERVAL_SECONDS = 60;
  static constexpr int MAX_RETRY_EXPONENT = 6;

  ~DefaultUnitProvider() override = default;
  DefaultUnitProvider(const DefaultUnitProvider&) = delete;
  DefaultUnitProvider& operator=(const DefaultUnitProvider&) = delete;

  bool IsOpportunitySuccess() const override { return IsReady(); }
  bool IsReady() const override { return _unit && _unit->IsReady(); }
  std::vector<AdUnit*> AllIds() const override { return {_unit.get()}; }
  double Ecpm() const { return _unit->Ecpm(); }
  // One load attempt, when the unit needs one.
  virtual void Load() = 0;

  TUnit& Unit() const { return *_unit; }
  // Load failures since the last successful load.
  int RetryCount() const { return _retryCount; }
  bool RetryPending() const { return _retryPending; }
  // The wait before the retry of the given consecutive failure: 2 to the power min(6, count) seconds.
  static float RetryDelay(int failures) { return static_cast<float>(1 << std::clamp(failures, 0, MAX_RETRY_EXPONENT)); }

 protected:
  explicit DefaultUnitProvider(std::string_view adUnitId) : _unit(std::make_unique<TUnit>()) { _unit->SetAdId(adUnitId); }

  // The rest of the construction, run by the side's constructor once its Load is in place: the unit's
  // handlers, the first opportunity, the first load, then the 60 s checks.
  void Start() {
    _unit->RegisterCallback();
    StartOpportunity();
    Load();
    QuarnGo::SStartRoutine(AutoLoad(_life, this));
  }

  // Nothing to load while the SDK holds an ad for the unit, shown or not.
  bool HoldsAnAd() const { return _unit->HoldsLoadedAd(); }

  void LoadUnit() {
    _unit->Load([this, life = std::weak_ptr<int>(_life)](const AdInfoPtr& info) {
      if (life.lock()) OnLoaded(info);
    }, [this, life = std::weak_ptr<int>(_life)](const ErrorInfoPtr& error) {
      if (life.lock()) OnLoadFailed(error);
    });
  }

  void OnLoaded(const AdInfoPtr& info) {
    _retryCount = 0;
    OpportunitySuccess(info);
  }

  // One retry waits at a time: a failure while one is scheduled joins it rather than starting a second chain.
  void OnLoadFailed(const ErrorInfoPtr&) {
    if (_retryPending) return;
    ++_retryCount;
    _retryPending = true;
    QuarnGo::SStartRoutine(RetryAfter(_life, this, RetryDelay(_retryCount)));
  }

  // The unit's close callback (after a hidden ad, or before the show-fail callback of a failed display).
  void OnClosed(std::function<void()>& stored) {
    if (auto onClose = std::exchange(stored, nullptr)) onClose();
    Load();
  }

  // Called back only while the provider lives.
  template <typename F>
  auto WhileAlive(F body) {
    return [life = std::weak_ptr<int>(_life), body](auto&&... args) {
      if (life.lock()) body(std::forward<decltype(args)>(args)...);
    };
  }

  std::unique_ptr<TUnit> _unit;

 private:
  static Engine::Routine AutoLoad(std::weak_ptr<int> life, DefaultUnitProvider* self) {
    while (true) {
      co_await Engine::WaitForSeconds(AUTO_LOAD_INTERVAL_SECONDS);
      if (!life.lock()) co_return;
      self->Load();
    }
  }

  static Engine::Routine RetryAfter(std::weak_ptr<int> life, DefaultUnitProvider* self, float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (!life.lock()) co_return;
    self->_retryPending = false;
    self->Load();
  }

  int _retryCount = 0;
  bool _retryPending = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation
