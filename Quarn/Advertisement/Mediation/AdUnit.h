// One mediation ad unit with its load and show state machine; the interstitial and rewarded variants
// bind it to the SDK's calls. The routed callbacks take effect whatever the state; the one-shot
// callbacks of a load or a show run at most once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"
#include "Quarn/Advertisement/Mediation/EAdUnitState.h"

namespace Quarn::Advertisement::Mediation {

class AdUnit {
 public:
  using InfoCallback = std::function<void(const AdInfoPtr&)>;
  using ErrorCallback = std::function<void(const ErrorInfoPtr&)>;

  AdUnit() = default;
  virtual ~AdUnit() = default;
  AdUnit(const AdUnit&) = delete;
  AdUnit& operator=(const AdUnit&) = delete;

  virtual EAdFormat Format() const = 0;

  void SetAdId(std::string_view adId) { _adId = std::string(adId); }
  void SetIdentifier(std::string_view identifier) { _identifier = std::string(identifier); }
  void SetBidPrice(double bidPrice) { _bidPrice = bidPrice; }
  // The chance of a simulated load failure in an authoring environment, which this build never runs in.
  void SetEditorLoadFailChange(float change) { _editorLoadFailChange = change; }

  void Init() { RegisterCallback(); }
  // Registers the unit's handlers with the router under its ad unit id.
  virtual void RegisterCallback();

  // A unit that loaded before and is still ready requests nothing and calls onFail at once, without error
  // info. Otherwise a request (replacing the callbacks of one still outstanding) and its record.
  void Load(InfoCallback onSuccess, ErrorCallback onFail);
  // Loaded once, held by the SDK, and no show of this unit under way (from Show until its ad is hidden or
  // fails to display).
  bool IsReady() const;
  // Loaded once and held by the SDK, whether or not a show is under way.
  bool HoldsLoadedAd() const;
  // Starts showing a ready ad: the show record now, the SDK's show on a later frame. False, changing
  // nothing, when not ready.
  bool Show();

  void SetOnClose(std::function<void()> onClose) { _onClose = std::move(onClose); }
  void SetOnShowSuccess(InfoCallback onSuccess) { _onShowSuccess = std::move(onSuccess); }
  void SetOnShowFail(ErrorCallback onFail) { _onShowFail = std::move(onFail); }

  const std::string& AdId() const { return _adId; }
  const std::string& Identifier() const { return _identifier; }
  EAdUnitState State() const { return _state; }
  // Revenue × 1000 of the loaded ad; 0 once it has been displayed.
  double Ecpm() const { return _ecpm; }
  const AdInfoPtr& AdInfo() const { return _adInfo; }
  bool IsLoading() const { return _isLoading; }
  // Show was accepted and its ad has not yet been hidden or failed to display.
  bool IsShowInProgress() const { return _showInProgress; }
  double BidPrice() const { return _bidPrice; }
  float EditorLoadFailChange() const { return _editorLoadFailChange; }
  // Held by the router's handlers, the delayed calls and the debug panel's rows, which do nothing once the
  // unit is gone.
  std::weak_ptr<int> Life() const { return _life; }

 protected:
  virtual bool IsReadyInternal() const = 0;
  virtual void InternalLoad() = 0;
  virtual void InternalShow() = 0;
  virtual float ShowDelay() const = 0;

  virtual void OnLoaded(EAdFormat format, const AdInfoPtr& adInfo);
  virtual void OnLoadFailed(EAdFormat format, const ErrorInfoPtr& error);
  virtual void OnShowSuccess(EAdFormat format, const AdInfoPtr& adInfo);
  // Closes first (the close callback), then reports (the show-fail callback).
  virtual void OnDisplayFailed(EAdFormat format, const ErrorInfoPtr& error, const AdInfoPtr& info);
  virtual void OnHidden(EAdFormat format, const AdInfoPtr& info);
  virtual void OnClicked(EAdFormat format, const AdInfoPtr& info);

 private:
  std::string _adId;
  std::string _identifier;
  EAdUnitState _state = EAdUnitState::None;
  double _ecpm = 0;
  AdInfoPtr _adInfo;
  bool _isLoading = false;
  double _bidPrice = 0;
  bool _firstLoad = false;
  // While its show is under way a unit is not ready, so no second show can take the callbacks of the
  // first: a refused show leaves the SDK's ad ready, and a load during the show may ready the next ad.
  bool _showInProgress = false;
  float _editorLoadFailChange = 0;
  InfoCallback _onLoadSuccess;
  ErrorCallback _onLoadFail;
  InfoCallback _onShowSuccess;
  ErrorCallback _onShowFail;
  std::function<void()> _onClose;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation
