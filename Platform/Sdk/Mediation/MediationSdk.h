// The simulated ad-mediation SDK: a believable local ad market in place of a vendor's SDK.
//
// - Every callback arrives inside Pump, which the frame loop calls once per frame with the frame's real
//   time, never inside the call that caused it; latencies are seconds of that pumped time.
// - A load fills or fails after its latency, from the unit's market (fill rate, revenue range, optional
//   price floor) drawn from a generator seeded by the script, or as a test's LoadStep says. A newer
//   load of a unit replaces an unanswered older one, whose answer is dropped.
// - A show of a ready ad puts it on screen after the display latency (displayed, then revenue paid) and
//   ends with exactly one hidden or display failed; a reward always comes before hidden. A show of an ad
//   that is not ready, or while another full-screen ad is up, ends with display failed.
// - Banners load when created, refresh while shown, and report revenue paid once per creative seen.
// - What is on screen (FullscreenAd, Banners) is drawn by a view of the engine, which forwards the
//   player's presses; ShowMediationDebugger asks the developer overlay for the SDK's debugger window.
// Frame thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/SeededRandom.h"
#include "Platform/Sdk/CompletionQueue.h"
#include "Platform/Sdk/Mediation/AdScreen.h"
#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Platform/Sdk/Mediation/Scripts.h"
#include "Platform/Sdk/Mediation/SimulationSettings.h"

namespace Platform::Sdk::Mediation {

class MediationSdk final : public IMediationSdk {
 public:
  static constexpr std::size_t RECENT_CALLBACKS = 64;

  explicit MediationSdk(SimulationSettings settings = {});
  MediationSdk(const MediationSdk&) = delete;
  MediationSdk& operator=(const MediationSdk&) = delete;

  // The instance the game shares, made on first use with the script of the settings asset
  // MediationSimulation (the defaults when there is none). Destroyed with the static state.
  static MediationSdk& Default();

  // Replaces the script and reseeds the generator; loads and shows already under way keep their course.
  void SetSimulation(SimulationSettings settings);
  const SimulationSettings& Simulation() const { return _settings; }
  // How the next shows end, the rest of the script kept (headless runs need Auto).
  void SetShowMode(EShowMode mode) { _settings.showOutcome = mode; }

  // ---- IMediationSdk
  void AddInitializedListener(std::function<void(const SdkConfiguration&)> listener) override;
  void SetTestDeviceAdvertisingIds(std::vector<std::string> advertisingIds) override;
  void SetHasUserConsent(bool hasUserConsent) override;
  void SetDoNotSell(bool doNotSell) override;
  void SetExtraParameter(std::string_view key, std::string_view value) override;
  void SetSegmentCollection(SegmentCollection segments) override;
  void Initialize(std::vector<std::string> adUnitIds = {}) override;
  bool IsInitialized() const override { return _initialized; }

  void LoadInterstitial(std::string_view adUnitId) override { Load(EMediationFormat::Interstitial, adUnitId); }
  bool IsInterstitialReady(std::string_view adUnitId) const override { return IsReady(EMediationFormat::Interstitial, adUnitId); }
  void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {}, std::string_view customData = {}) override {
    Show(EMediationFormat::Interstitial, adUnitId, placement, customData);
  }
  void SetInterstitialExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) override;

  void LoadRewardedAd(std::string_view adUnitId) override { Load(EMediationFormat::Rewarded, adUnitId); }
  bool IsRewardedAdReady(std::string_view adUnitId) const override { return IsReady(EMediationFormat::Rewarded, adUnitId); }
  void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {}, std::string_view customData = {}) override {
    Show(EMediationFormat::Rewarded, adUnitId, placement, customData);
  }
  void SetRewardedAdExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) override;

  void CreateBanner(std::string_view adUnitId, EBannerPosition position) override;
  void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  void DestroyBanner(std::string_view adUnitId) override;

  void ShowMediationDebugger() override;

  FullscreenCallbacks& Interstitial() override { return _interstitialCallbacks; }
  FullscreenCallbacks& Rewarded() override { return _rewardedCallbacks; }
  BannerCallbacks& Banner() override { return _bannerCallbacks; }

  // ---- Scripts (tests)
  // The unit's next loads, in order, whatever its format; appended to any steps still waiting.
  void ScriptLoads(std::string_view adUnitId, std::vector<LoadStep> steps);
  // The unit's next shows, in order; without one, the script's show mode decides.
  void ScriptShows(std::string_view adUnitId, std::vector<EShowOutcome> outcomes);
  // Answers the unit's Manual load; false when it has none waiting.
  bool CompleteLoad(std::string_view adUnitId, double revenue);
  bool FailLoad(std::string_view adUnitId, EErrorCode code = EErrorCode::NoFill);

  // ---- The screen: what is shown, and the player's presses (each answers whether it did anything)
  std::optional<FullscreenAdView> FullscreenAd() const;
  std::vector<BannerView> Banners() const;
  bool PressClose();         // the full-screen ad's close button
  bool PressAd();            // the full-screen ad itself: clicked, and its landing page opens
  bool PressCloseLanding();  // back from the full-screen ad's landing page
  bool PressBanner(std::string_view adUnitId);              // clicked and expanded: its landing page opens
  bool PressCloseBannerLanding(std::string_view adUnitId);  // collapsed

  // ---- The debugger's view
  struct UnitReport {
    std::string adUnitId;
    EMediationFormat format = EMediationFormat::Interstitial;
    bool loading = false;
    AdInfoPtr ready;
    int requests = 0;
    int fills = 0;
    int failures = 0;
    int shows = 0;
    std::optional<double> priceFloor;
    std::map<std::string, std::string> extraParameters;
  };
  std::vector<UnitReport> Units() const;
  const std::map<std::string, std::string>& ExtraParameters() const { return _extraParameters; }
  const SegmentCollection& Segments() const { return _segments; }
  const std::vector<std::string>& TestDeviceAdvertisingIds() const { return _testDevices; }
  bool HasUserConsent() const { return _hasUserConsent; }
  bool DoNotSell() const { return _doNotSell; }
  const std::vector<std::string>& InitializedAdUnitIds() const { return _initAdUnitIds; }
  // Readable lines of the latest callbacks, oldest first.
  const std::deque<std::string>& RecentCallbacks() const { return _recent; }
  // Called by ShowMediationDebugger; the developer overlay installs one that opens the SDK's window.
  void SetDebuggerPresenter(std::function<void()> presenter) { _debuggerPresenter = std::move(presenter); }

  // Frame thread, once per frame: advances the SDK's clock and delivers what is due.
  void Pump(double elapsedSeconds);
  std::size_t PendingCount() const { return _queue.PendingCount(); }
  // Seconds pumped so far.
  double Now() const { return _queue.Now(); }

 private:
  struct Unit {
    EMediationFormat format = EMediationFormat::Interstitial;
    bool loading = false;
    std::uint64_t loadTicket = 0;
    bool manualWaiting = false;
    AdInfoPtr ready;
    int requests = 0;
    int fills = 0;
    int failures = 0;
    int shows = 0;
    std::map<std::string, std::string> extraParameters;
  };
  struct Showing {
    std::uint64_t id = 0;
    EMediationFormat format = EMediationFormat::Interstitial;
    AdInfoPtr info;
    EShowOutcome outcome = EShowOutcome::Complete;
    bool displayed = false;
    double shownAt = 0;
    bool rewardGranted = false;
    bool landingOpen = false;
    bool closing = false;  // the player has pressed close
  };
  struct BannerSlot {
    std::uint64_t id = 0;  // a new id for every creation, so a destroyed banner's timers come to nothing
    EBannerPosition position = EBannerPosition::BottomCenter;
    bool visible = false;
    bool loading = false;
    AdInfoPtr creative;
    bool impressed = false;
    bool landingOpen = false;
    int requests = 0;
    int fills = 0;
    int failures = 0;
    std::map<std::string, std::string> extraParameters;
  };
  using UnitKey = std::pair<EMediationFormat, std::string>;

  void Load(EMediationFormat format, std::string_view adUnitId);
  bool IsReady(EMediationFormat format, std::string_view adUnitId) const;
  void Show(EMediationFormat format, std::string_view adUnitId, std::string_view placement, std::string_view customData);
  FullscreenCallbacks& CallbacksOf(EMediationFormat format);

  // The unit's next scripted step; none: its market decides.
  std::optional<LoadStep> NextLoadStep(std::string_view adUnitId);
  // A fill's ad info, or none when the load does not fill (or no bid reaches the unit's floor).
  AdInfoPtr Bid(EMediationFormat format, const std::string& adUnitId, const std::optional<LoadStep>& step);
  double LoadLatency(EMediationFormat format, const std::string& adUnitId, const std::optional<LoadStep>& step);
  void AnswerLoad(const UnitKey& key, std::uint64_t ticket, AdInfoPtr fill, EErrorCode failure);
  static ErrorInfoPtr LoadError(EErrorCode code);

  void Display(std::uint64_t showId);
  void GrantReward(std::uint64_t showId);
  void Close(std::uint64_t showId);
  void ScheduleEnd(const Showing& showing);
  Showing* Current(std::uint64_t showId);

  void StartBannerLoad(const std::string& adUnitId);
  void AnswerBannerLoad(const std::string& adUnitId, std::uint64_t bannerId, AdInfoPtr fill,
                        EErrorCode failure = EErrorCode::NoFill);
  void Impress(const std::string& adUnitId, std::uint64_t bannerId);
  void Refresh(const std::string& adUnitId, std::uint64_t bannerId);
  BannerSlot* FindBanner(std::string_view adUnitId, std::uint64_t bannerId);

  void Note(std::string_view what, std::string_view adUnitId, const AdInfoPtr& info = nullptr);

  SimulationSettings _settings;
  SeededRandom _random;
  CompletionQueue _queue{"Mediation SDK"};
  FullscreenCallbacks _interstitialCallbacks;
  FullscreenCallbacks _rewardedCallbacks;
  BannerCallbacks _bannerCallbacks;

  std::vector<std::function<void(const SdkConfiguration&)>> _initializedListeners;
  bool _initializing = false;
  bool _initialized = false;
  std::vector<std::string> _initAdUnitIds;
  std::vector<std::string> _testDevices;
  bool _hasUserConsent = false;
  bool _doNotSell = false;
  std::map<std::string, std::string> _extraParameters;
  SegmentCollection _segments;
  SegmentCollection _appliedSegments;  // those set before Initialize: they choose the units' waterfalls

  std::map<UnitKey, Unit> _units;
  std::map<std::string, std::deque<LoadStep>, std::less<>> _loadScripts;
  std::map<std::string, std::deque<EShowOutcome>, std::less<>> _showScripts;
  std::optional<Showing> _showing;
  std::uint64_t _nextShowId = 0;
  std::map<std::string, BannerSlot, std::less<>> _banners;
  std::uint64_t _nextBannerId = 0;
  std::uint64_t _nextCreative = 0;

  std::deque<std::string> _recent;
  std::function<void()> _debuggerPresenter;
};

}  // namespace Platform::Sdk::Mediation
