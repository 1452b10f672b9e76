// The simulated mediation SDK: its market, its full-screen ads and banners, and its clock.
#include "Platform/Sdk/Mediation/MediationSdk.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Platform::Sdk::Mediation {
namespace {

// Plays an ad network from settings, scripts and a seeded generator, firing callback events from
// actions posted to _queue and run by Pump. Load settles its result at once, from a script step or
// Bid, and posts AnswerLoad; Show moves the ready ad into _showing and posts Display, which
// schedules the reward, click and close. Banners go round their own loop of StartBannerLoad,
// AnswerBannerLoad, Impress and Refresh. Queued actions carry a ticket, show id or banner id and
// do nothing when it is out of date. Until Initialize's posted action has run, loads are answered
// with NotInitialized.
constexpr std::string_view LOG_CONTEXT = "MediationSdk";
constexpr std::string_view ADAPTIVE_BANNER = "adaptive_banner";
constexpr double TIME_TOLERANCE = 1e-9;

// Resetting the static state destroys the instance, so the next Default() builds a new one and
// loads the settings again. A reference kept from before the reset is then dangling.
std::unique_ptr<MediationSdk>& TheDefault() {
  static std::unique_ptr<MediationSdk> sdk;
  static StaticStateRegistration registration("Platform.Sdk.Mediation.Default", [] { sdk.reset(); });
  return sdk;
}

const char* Noun(EMediationFormat format) {
  switch (format) {
    case EMediationFormat::Interstitial: return "interstitial";
    case EMediationFormat::Rewarded: return "rewarded";
    case EMediationFormat::Banner: return "banner";
  }
  // Reached only by a value outside the enum; leaving default out of the switch lets compilers
  // warn about a format that has no case.
  return "ad";
}

// Takes the first letter of each space-separated word in ASCII upper case: "Simulated Network"
// gives "SN". Repeated spaces add nothing, and an empty or all-space name gives "NET".
std::string Abbreviation(const std::string& network) {
  std::string letters;
  bool wordStart = true;
  for (char c : network) {
    if (c == ' ') {
      wordStart = true;
    } else if (wordStart) {
      letters += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      wordStart = false;
    }
  }
  return letters.empty() ? "NET" : letters;
}

}  // namespace

const char* ErrorCodeName(EErrorCode code) {
  switch (code) {
    case EErrorCode::Unspecified: return "Unspecified";
    case EErrorCode::NoFill: return "NoFill";
    case EErrorCode::NetworkError: return "NetworkError";
    case EErrorCode::NetworkTimeout: return "NetworkTimeout";
    case EErrorCode::NotInitialized: return "NotInitialized";
    case EErrorCode::AdNotReady: return "AdNotReady";
    case EErrorCode::AlreadyShowing: return "AlreadyShowing";
    case EErrorCode::DisplayFailed: return "DisplayFailed";
  }
  return "Unspecified";
}

// Members are initialised in the order they are declared, so _settings must stay declared before
// _random, which reads its seed.
MediationSdk::MediationSdk(SimulationSettings settings) : _settings(std::move(settings)), _random(_settings.seed) {}

MediationSdk& MediationSdk::Default() {
  auto& sdk = TheDefault();
  if (!sdk) sdk = std::make_unique<MediationSdk>(LoadSimulationSettings());
  return *sdk;
}

// Restarts the generator, so the same seed repeats its draws from here. Ads already bid and
// actions already queued keep the values they were made with.
void MediationSdk::SetSimulation(SimulationSettings settings) {
  _settings = std::move(settings);
  _random = SeededRandom(_settings.seed);
}

// ---- Initialisation and settings ------------------------------------------------------------------

void MediationSdk::AddInitializedListener(std::function<void(const SdkConfiguration&)> listener) {
  if (!listener) return;
  if (_initialized) {
    // Too late for the start-up call: told on the next pump all the same.
    _queue.Post(0, [listener] { listener(SdkConfiguration{}); });
    return;
  }
  _initializedListeners.push_back(std::move(listener));
}

void MediationSdk::SetTestDeviceAdvertisingIds(std::vector<std::string> advertisingIds) { _testDevices = std::move(advertisingIds); }
void MediationSdk::SetHasUserConsent(bool hasUserConsent) { _hasUserConsent = hasUserConsent; }
void MediationSdk::SetDoNotSell(bool doNotSell) { _doNotSell = doNotSell; }

void MediationSdk::SetExtraParameter(std::string_view key, std::string_view value) {
  _extraParameters[std::string(key)] = std::string(value);
}

void MediationSdk::SetSegmentCollection(SegmentCollection segments) {
  if (_initialized || _initializing) Log::Warning("Segments set after initialisation apply from the next start", LOG_CONTEXT);
  _segments = std::move(segments);
}

void MediationSdk::Initialize(std::vector<std::string> adUnitIds) {
  if (_initialized || _initializing) {
    Log::Warning("Initialize called again; the SDK initialises once", LOG_CONTEXT);
    return;
  }
  _initializing = true;
  _initAdUnitIds = std::move(adUnitIds);
  // Bids use this copy, so segments set later do not change the market of the running SDK.
  _appliedSegments = _segments;
  _queue.Post(_settings.initLatency, [this] {
    _initializing = false;
    // Set before the listeners run, so that a listener can load ads at once.
    _initialized = true;
    Note("initialised", "");
    // The list is emptied before the calls, so each listener is told once. One added from inside a
    // listener takes the posted path, because _initialized is already true, and does not disturb
    // this loop.
    const auto listeners = std::move(_initializedListeners);
    _initializedListeners.clear();
    const SdkConfiguration configuration;
    for (const auto& listener : listeners) {
      try {
        listener(configuration);
      } catch (const std::exception& e) {
        Log::Exception(e.what(), LOG_CONTEXT);
      }
    }
  });
}

// Creates the unit's entry when nothing has been loaded yet, so the unit shows up in Units() from
// then on.
void MediationSdk::SetInterstitialExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) {
  _units[{EMediationFormat::Interstitial, std::string(adUnitId)}].extraParameters[std::string(key)] = std::string(value);
}

void MediationSdk::SetRewardedAdExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) {
  auto& unit = _units[{EMediationFormat::Rewarded, std::string(adUnitId)}];
  unit.format = EMediationFormat::Rewarded;
  unit.extraParameters[std::string(key)] = std::string(value);
}

void MediationSdk::ShowMediationDebugger() {
  if (_debuggerPresenter) {
    _debuggerPresenter();
  } else {
    Log::Info("The mediation debugger opens in the developer overlay, which this run does not have", LOG_CONTEXT);
  }
}

// ---- Scripts ---------------------------------------------------------------------------------------

void MediationSdk::ScriptLoads(std::string_view adUnitId, std::vector<LoadStep> steps) {
  // New steps go behind the unused ones. Scripts are kept by ad unit id alone, so formats sharing
  // an id also share its steps.
  auto& script = _loadScripts[std::string(adUnitId)];
  script.insert(script.end(), steps.begin(), steps.end());
}

void MediationSdk::ScriptShows(std::string_view adUnitId, std::vector<EShowOutcome> outcomes) {
  auto& script = _showScripts[std::string(adUnitId)];
  script.insert(script.end(), outcomes.begin(), outcomes.end());
}

bool MediationSdk::CompleteLoad(std::string_view adUnitId, double revenue) {
  const LoadStep fill = LoadStep::Fill(revenue, 0.0);
  for (auto& [key, unit] : _units) {
    // Only a unit stopped at a Manual step qualifies, and clearing the flag makes a second call
    // before the next Pump pass it over. The ticket is captured too, so a new Load made before
    // that Pump cancels this answer.
    if (key.second != adUnitId || !unit.manualWaiting) continue;
    unit.manualWaiting = false;
    _queue.Post(0, [this, key = key, ticket = unit.loadTicket, info = Bid(key.first, key.second, fill)] {
      AnswerLoad(key, ticket, info, EErrorCode::NoFill);
    });
    return true;
  }
  // A banner has no manual flag: it qualifies whenever it is loading, a hanging load included.
  if (auto banner = _banners.find(adUnitId); banner != _banners.end() && banner->second.loading) {
    _queue.Post(0, [this, id = banner->first, bannerId = banner->second.id, info = Bid(EMediationFormat::Banner, banner->first, fill)] {
      AnswerBannerLoad(id, bannerId, info);
    });
    return true;
  }
  return false;
}

bool MediationSdk::FailLoad(std::string_view adUnitId, EErrorCode code) {
  for (auto& [key, unit] : _units) {
    if (key.second != adUnitId || !unit.manualWaiting) continue;
    unit.manualWaiting = false;
    // AnswerLoad takes the null fill as a failure and reports it with this code.
    _queue.Post(0, [this, key = key, ticket = unit.loadTicket, code] { AnswerLoad(key, ticket, nullptr, code); });
    return true;
  }
  if (auto banner = _banners.find(adUnitId); banner != _banners.end() && banner->second.loading) {
    _queue.Post(0, [this, id = banner->first, bannerId = banner->second.id] { AnswerBannerLoad(id, bannerId, nullptr); });
    return true;
  }
  return false;
}

std::optional<LoadStep> MediationSdk::NextLoadStep(std::string_view adUnitId) {
  auto script = _loadScripts.find(adUnitId);
  // Without a step the market decides, so an ad unit falls back to random results once its script
  // is used up.
  if (script == _loadScripts.end() || script->second.empty()) return std::nullopt;
  LoadStep step = script->second.front();
  script->second.pop_front();
  return step;
}

// ---- The market ------------------------------------------------------------------------------------

AdInfoPtr MediationSdk::Bid(EMediationFormat format, const std::string& adUnitId, const std::optional<LoadStep>& step) {
  const UnitMarket market = _settings.Market(format, adUnitId, _appliedSegments);
  double revenue = 0;
  if (step) {
    // A scripted fill skips both the fill-rate roll and the price floor, so it can pay less than
    // the floor. Without a revenue of its own it draws one from the unit's range.
    if (step->outcome != ELoadOutcome::Fill) return nullptr;
    revenue = step->revenue ? *step->revenue : _random.NextDouble(market.minRevenue, market.maxRevenue);
  } else {
    // Plain arithmetic on our own generator, so a seed gives the same market on every compiler.
    const bool anyBid = _random.NextDouble() < market.fillRate;
    // Drawn even when the fill roll was lost, so the generator moves on equally far whichever test
    // refuses the ad.
    revenue = _random.NextDouble(market.minRevenue, market.maxRevenue);
    // Revenue is for one impression and the floor for a thousand: against a floor of 5, a revenue
    // of 0.004 counts as 4 and is refused, while 0.006 counts as 6 and passes. A revenue exactly
    // at the floor passes.
    if (!anyBid || (market.priceFloor && revenue * 1000 < *market.priceFloor)) return nullptr;
  }
  auto info = std::make_shared<AdInfo>();
  info->adUnitIdentifier = adUnitId;
  info->format = FormatLabel(format);
  const auto& networks = _settings.networks;
  info->networkName = networks.empty() ? "Simulated Network" : networks[static_cast<std::size_t>(_random.NextBelow(static_cast<int>(networks.size())))];
  // The offset keeps the number at four digits, 1000 to 9999, for example "SN-4821".
  info->networkPlacement = Format("{0}-{1}", Abbreviation(info->networkName), 1000 + _random.NextBelow(9000));
  // One counter serves all formats and moves only when an ad is made, so no two ads of this
  // instance share an identifier.
  info->creativeIdentifier = Format("creative-{0}", ++_nextCreative);
  info->revenue = revenue;
  info->waterfallInfo.name = market.waterfall;
  return info;
}

double MediationSdk::LoadLatency(EMediationFormat format, const std::string& adUnitId, const std::optional<LoadStep>& step) {
  // A scripted latency uses no random draw, so adding one to a step shifts what the generator
  // gives every later request.
  if (step && step->latency) return *step->latency;
  const UnitMarket market = _settings.Market(format, adUnitId);
  return _random.NextDouble(market.minLatency, market.maxLatency);
}

ErrorInfoPtr MediationSdk::LoadError(EErrorCode code) {
  auto error = std::make_shared<ErrorInfo>();
  error->code = code;
  switch (code) {
    case EErrorCode::NoFill:
      error->message = "No fill";
      error->mediatedNetworkErrorMessage = "No network had an ad above the unit's floor";
      break;
    case EErrorCode::NotInitialized: error->message = "The SDK has not been initialised"; break;
    case EErrorCode::NetworkError: error->message = "The ad server could not be reached"; break;
    case EErrorCode::NetworkTimeout: error->message = "The ad server did not answer in time"; break;
    case EErrorCode::AdNotReady: error->message = "The ad is not ready"; break;
    case EErrorCode::AlreadyShowing: error->message = "Another ad is already showing"; break;
    case EErrorCode::DisplayFailed:
      error->message = "The ad could not be displayed";
      error->mediatedNetworkErrorMessage = "The network's renderer failed";
      break;
    case EErrorCode::Unspecified: error->message = "Unspecified error"; break;
  }
  // The network's code is filled in only beside a network message. NoFill therefore repeats 204
  // and DisplayFailed -4205, while NetworkTimeout, which has no such message, leaves 0.
  error->mediatedNetworkErrorCode = error->mediatedNetworkErrorMessage.empty() ? 0 : static_cast<int>(code);
  return error;
}

// ---- Full-screen ads -------------------------------------------------------------------------------

FullscreenCallbacks& MediationSdk::CallbacksOf(EMediationFormat format) {
  return format == EMediationFormat::Rewarded ? _rewardedCallbacks : _interstitialCallbacks;
}

void MediationSdk::Load(EMediationFormat format, std::string_view adUnitId) {
  const UnitKey key{format, std::string(adUnitId)};
  Unit& unit = _units[key];
  unit.format = format;
  ++unit.requests;
  const std::uint64_t ticket = ++unit.loadTicket;  // an older request still out is answered no more
  unit.loading = true;
  unit.manualWaiting = false;
  if (!_initialized) {
    _queue.Post(0, [this, key, ticket] { AnswerLoad(key, ticket, nullptr, EErrorCode::NotInitialized); });
    return;
  }
  // A unit holding an ad is answered with that same ad: no new bid is made and no script step is
  // used up.
  if (unit.ready) {
    _queue.Post(0, [this, key, ticket, info = unit.ready] { AnswerLoad(key, ticket, info, EErrorCode::NoFill); });
    return;
  }
  const std::optional<LoadStep> step = NextLoadStep(adUnitId);
  // The unit stays loading with no answer queued; only another Load gets it moving again.
  if (step && step->outcome == ELoadOutcome::Hang) return;
  if (step && step->outcome == ELoadOutcome::Manual) {
    unit.manualWaiting = true;
    return;
  }
  // The ad is chosen now and only announced after the latency. Bid draws from the generator before
  // LoadLatency does, and swapping the two would change what a given seed produces.
  AdInfoPtr fill = Bid(format, key.second, step);
  const double latency = LoadLatency(format, key.second, step);
  // The failure code is read only when the fill is null.
  _queue.Post(latency, [this, key, ticket, fill] { AnswerLoad(key, ticket, fill, EErrorCode::NoFill); });
}

void MediationSdk::AnswerLoad(const UnitKey& key, std::uint64_t ticket, AdInfoPtr fill, EErrorCode failure) {
  auto found = _units.find(key);
  // Two loads in a row get tickets 1 and 2; the answer for 1 no longer matches and is dropped, so
  // listeners hear once. The loading check also stops a second answer to the same ticket.
  if (found == _units.end() || found->second.loadTicket != ticket || !found->second.loading) return;
  Unit& unit = found->second;
  unit.loading = false;
  unit.manualWaiting = false;
  FullscreenCallbacks& callbacks = CallbacksOf(key.first);
  if (fill) {
    // Stored before the listeners run, so a loaded listener can show the ad straight away. The
    // unit is not touched again after the call.
    unit.ready = fill;
    ++unit.fills;
    Note(Format("{0} loaded", Noun(key.first)), key.second, fill);
    callbacks.OnAdLoadedEvent.Invoke(key.second, fill);
    return;
  }
  ++unit.failures;
  const ErrorInfoPtr error = LoadError(failure);
  Note(Format("{0} load failed ({1})", Noun(key.first), error->message), key.second);
  callbacks.OnAdLoadFailedEvent.Invoke(key.second, error);
}

bool MediationSdk::IsReady(EMediationFormat format, std::string_view adUnitId) const {
  // Looks the unit up without creating it, so asking about an unknown id leaves Units() unchanged.
  // An ad already held stays ready while a new load is out.
  const auto found = _units.find({format, std::string(adUnitId)});
  return found != _units.end() && found->second.ready != nullptr;
}

void MediationSdk::Show(EMediationFormat format, std::string_view adUnitId, std::string_view placement, std::string_view) {
  const std::string id(adUnitId);
  auto found = _units.find({format, id});
  Unit* unit = found != _units.end() ? &found->second : nullptr;
  const auto refuse = [&](EErrorCode code) {
    // A show refused because another ad is up reports the ad this unit holds, which stays ready
    // for later; with nothing ready the info is null.
    AdInfoPtr info = unit ? unit->ready : nullptr;
    _queue.Post(0, [this, format, id, code, info] {
      const ErrorInfoPtr error = LoadError(code);
      Note(Format("{0} display failed ({1})", Noun(format), error->message), id, info);
      CallbacksOf(format).OnAdDisplayFailedEvent.Invoke(id, error, info);
    });
  };
  // Tested first and before anything is taken, so a refused show uses up neither the ready ad nor
  // a script step.
  if (_showing) return refuse(EErrorCode::AlreadyShowing);
  if (!unit || !unit->ready) return refuse(EErrorCode::AdNotReady);

  // The loaded record is shared with listeners and read-only, so the placement goes into a copy
  // made for this show.
  auto info = std::make_shared<AdInfo>(*unit->ready);
  info->placement = std::string(placement);
  // The ad is spent as soon as the show is accepted, even if displaying it fails later; the unit
  // needs another Load.
  unit->ready = nullptr;
  ++unit->shows;
  Showing showing;
  showing.id = ++_nextShowId;
  showing.format = format;
  showing.info = std::move(info);
  showing.outcome = _settings.showOutcome == EShowMode::Auto ? EShowOutcome::Complete : EShowOutcome::Manual;
  // A scripted outcome overrides the one from the settings.
  if (auto script = _showScripts.find(id); script != _showScripts.end() && !script->second.empty()) {
    showing.outcome = script->second.front();
    script->second.pop_front();
  }
  // Occupied from here and not from the moment of display, so a second show during the display
  // latency is refused.
  _showing = showing;
  _queue.Post(_settings.displayLatency, [this, showId = showing.id] { Display(showId); });
}

// The pointer leads into _showing and dies when that is reset, so methods that go on to end the
// show or call listeners work from a copy. Null means the show has ended or another has taken its
// place.
MediationSdk::Showing* MediationSdk::Current(std::uint64_t showId) {
  return _showing && _showing->id == showId ? &*_showing : nullptr;
}

void MediationSdk::Display(std::uint64_t showId) {
  Showing* showing = Current(showId);
  if (!showing) return;
  const Showing shown = *showing;
  const std::string& id = shown.info->adUnitIdentifier;
  FullscreenCallbacks& callbacks = CallbacksOf(shown.format);
  if (shown.outcome == EShowOutcome::DisplayFail) {
    // Freed before the listeners run, so that they can show another ad at once. The showing
    // pointer is dead after this line, and the code below uses the copy.
    _showing.reset();
    const ErrorInfoPtr error = LoadError(EErrorCode::DisplayFailed);
    Note(Format("{0} display failed ({1})", Noun(shown.format), error->message), id, shown.info);
    callbacks.OnAdDisplayFailedEvent.Invoke(id, error, shown.info);
    return;
  }
  showing->displayed = true;
  showing->shownAt = Now();
  // Timers are queued before the listeners run, so their delays count from the same moment as
  // shownAt.
  ScheduleEnd(*showing);
  Note(Format("{0} displayed", Noun(shown.format)), id, shown.info);
  callbacks.OnAdDisplayedEvent.Invoke(id, shown.info);
  callbacks.OnAdRevenuePaidEvent.Invoke(id, shown.info);
}

void MediationSdk::ScheduleEnd(const Showing& showing) {
  const std::uint64_t showId = showing.id;
  const bool rewarded = showing.format == EMediationFormat::Rewarded;
  const double end = rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds;
  switch (showing.outcome) {
    case EShowOutcome::Manual:
      // The reward still comes by itself, but closing waits for PressClose.
      if (rewarded) _queue.Post(end, [this, showId] { GrantReward(showId); });
      return;
    case EShowOutcome::CloseEarly:
      if (rewarded) {
        // Closes halfway, before the reward is due: at 15 s of a 30 s ad. An interstitial has no
        // reward to miss and runs to its normal end.
        _queue.Post(end / 2, [this, showId] { Close(showId); });
        return;
      }
      break;
    case EShowOutcome::Click:
      // The click comes after 1 s and the landing page closes after 2 s, or at one and two thirds
      // of a short ad: for 1.5 s, at 0.5 s and 1 s. Both thus fall before the ad's own end.
      _queue.Post(std::min(1.0, end / 3), [this, showId] {
        if (Current(showId) && !Current(showId)->landingOpen) PressAd();
      });
      _queue.Post(std::min(2.0, 2 * end / 3), [this, showId] {
        if (Current(showId)) PressCloseLanding();
      });
      break;
    case EShowOutcome::Complete:
    // Display has already dealt with a failed display and does not get here.
    case EShowOutcome::DisplayFail: break;
  }
  if (rewarded) {
    _queue.Post(end, [this, showId] { GrantReward(showId); });
  } else {
    _queue.Post(end, [this, showId] { Close(showId); });
  }
}

void MediationSdk::GrantReward(std::uint64_t showId) {
  Showing* showing = Current(showId);
  // A show closed before its time is no longer current, so the reward is lost; the flag keeps it
  // from being paid twice.
  if (!showing || showing->rewardGranted) return;
  showing->rewardGranted = true;
  const Showing shown = *showing;
  // A Manual show stays up after its reward until PressClose.
  if (shown.outcome != EShowOutcome::Manual) _queue.Post(_settings.closeAfterRewardSeconds, [this, showId] { Close(showId); });
  Note("rewarded reward received", shown.info->adUnitIdentifier, shown.info);
  _rewardedCallbacks.OnAdReceivedRewardEvent.Invoke(shown.info->adUnitIdentifier, Reward{}, shown.info);
}

void MediationSdk::Close(std::uint64_t showId) {
  Showing* showing = Current(showId);
  // A press and a timer may both ask for the same close; the second finds no show, so hidden fires
  // once.
  if (!showing) return;
  const Showing shown = *showing;
  // Emptied before the hidden listeners run, so a listener can show the next ad without being
  // refused with AlreadyShowing.
  _showing.reset();
  Note(Format("{0} hidden", Noun(shown.format)), shown.info->adUnitIdentifier, shown.info);
  CallbacksOf(shown.format).OnAdHiddenEvent.Invoke(shown.info->adUnitIdentifier, shown.info);
}

std::optional<FullscreenAdView> MediationSdk::FullscreenAd() const {
  // During the display latency the show is accepted but not yet on screen, so there is nothing to
  // draw or press.
  if (!_showing || !_showing->displayed) return std::nullopt;
  FullscreenAdView view;
  view.format = _showing->format;
  view.info = _showing->info;
  view.secondsShown = std::max(0.0, Now() - _showing->shownAt);
  view.rewardGranted = _showing->rewardGranted;
  view.landingOpen = _showing->landingOpen;
  // Pumped time is a sum of frame steps: a countdown reached by them must count as run, as the queue's timers do.
  const auto left = [&](double total) {
    // With 5 s in total and 4.9999999999 s shown, 1e-10 s remains; that is under the tolerance and
    // counts as 0, so an interstitial's close button appears on that frame.
    const double seconds = total - view.secondsShown;
    return seconds > TIME_TOLERANCE ? seconds : 0.0;
  };
  if (view.format == EMediationFormat::Rewarded) {
    view.secondsLeft = view.rewardGranted ? 0 : left(_settings.rewardedSeconds);
    view.canClose = true;  // at any time; early, without the reward
  } else {
    view.secondsLeft = left(_settings.interstitialSeconds);
    view.canClose = view.secondsLeft <= 0;
  }
  return view;
}

bool MediationSdk::PressClose() {
  const auto view = FullscreenAd();
  // An open landing page has to be closed first. The closing flag refuses a second press before
  // the queued Close has run, and makes PressAd refuse as well.
  if (!view || !view->canClose || view->landingOpen || _showing->closing) return false;
  _showing->closing = true;
  _queue.Post(0, [this, showId = _showing->id] { Close(showId); });
  return true;
}

bool MediationSdk::PressAd() {
  if (!_showing || !_showing->displayed || _showing->landingOpen || _showing->closing) return false;
  // The flag changes at once but the click event waits for the next Pump; if the show ends before
  // that action runs, no click is reported.
  _showing->landingOpen = true;
  _queue.Post(0, [this, showId = _showing->id] {
    if (const Showing* showing = Current(showId)) {
      const AdInfoPtr info = showing->info;
      Note(Format("{0} clicked", Noun(showing->format)), info->adUnitIdentifier, info);
      CallbacksOf(showing->format).OnAdClickedEvent.Invoke(info->adUnitIdentifier, info);
    }
  });
  return true;
}

// Closing the landing page of a full-screen ad fires no event, unlike PressCloseBannerLanding, and
// the ad can be clicked again afterwards.
bool MediationSdk::PressCloseLanding() {
  if (!_showing || !_showing->landingOpen) return false;
  _showing->landingOpen = false;
  return true;
}

// ---- Banners ---------------------------------------------------------------------------------------

MediationSdk::BannerSlot* MediationSdk::FindBanner(std::string_view adUnitId, std::uint64_t bannerId) {
  auto found = _banners.find(adUnitId);
  // The id tells a banner from an earlier one of the same ad unit: after destroying banner 1 and
  // creating banner 2, actions queued for 1 find nothing and cannot touch 2.
  return found != _banners.end() && found->second.id == bannerId ? &found->second : nullptr;
}

void MediationSdk::CreateBanner(std::string_view adUnitId, EBannerPosition position) {
  if (_banners.count(adUnitId)) {
    Log::Warning(Format("CreateBanner: the banner of {0} exists already", adUnitId), LOG_CONTEXT);
    return;
  }
  BannerSlot slot;
  slot.id = ++_nextBannerId;
  slot.position = position;
  _banners.emplace(std::string(adUnitId), std::move(slot));
  Note("banner created", adUnitId);
  StartBannerLoad(std::string(adUnitId));
}

void MediationSdk::StartBannerLoad(const std::string& adUnitId) {
  // The banner must exist, as the lookup is not checked; CreateBanner has just added it and
  // Refresh has just found it.
  BannerSlot& slot = _banners.find(adUnitId)->second;
  slot.loading = true;
  ++slot.requests;
  const std::uint64_t bannerId = slot.id;
  if (!_initialized) {
    _queue.Post(0, [this, adUnitId, bannerId] { AnswerBannerLoad(adUnitId, bannerId, nullptr, EErrorCode::NotInitialized); });
    return;
  }
  const std::optional<LoadStep> step = NextLoadStep(adUnitId);
  // No answer is queued, and since only an answer schedules Refresh, the banner stops refreshing
  // until CompleteLoad or FailLoad answers it.
  if (step && (step->outcome == ELoadOutcome::Hang || step->outcome == ELoadOutcome::Manual)) return;
  AdInfoPtr fill = Bid(EMediationFormat::Banner, adUnitId, step);
  const double latency = LoadLatency(EMediationFormat::Banner, adUnitId, step);
  _queue.Post(latency, [this, adUnitId, bannerId, fill] { AnswerBannerLoad(adUnitId, bannerId, fill); });
}

void MediationSdk::AnswerBannerLoad(const std::string& adUnitId, std::uint64_t bannerId, AdInfoPtr fill, EErrorCode failure) {
  BannerSlot* slot = FindBanner(adUnitId, bannerId);
  if (!slot || !slot->loading) return;
  slot->loading = false;
  // Queued after a failure too, so a failed load is tried again one period later if the banner is
  // shown by then. The previous creative stays in place meanwhile.
  _queue.Post(_settings.bannerRefreshSeconds, [this, adUnitId, bannerId] { Refresh(adUnitId, bannerId); });
  if (fill) {
    slot->creative = fill;
    // Each new creative can be paid for once.
    slot->impressed = false;
    ++slot->fills;
    // Seen at the next pump if the banner is shown by then: the loaded listeners may show or hide it first.
    _queue.Post(0, [this, adUnitId, bannerId] { Impress(adUnitId, bannerId); });
    Note("banner loaded", adUnitId, fill);
    _bannerCallbacks.OnAdLoadedEvent.Invoke(adUnitId, fill);
    return;
  }
  ++slot->failures;
  const ErrorInfoPtr error = LoadError(failure);
  Note(Format("banner load failed ({0})", error->message), adUnitId);
  _bannerCallbacks.OnAdLoadFailedEvent.Invoke(adUnitId, error);
}

void MediationSdk::Impress(const std::string& adUnitId, std::uint64_t bannerId) {
  BannerSlot* slot = FindBanner(adUnitId, bannerId);
  // Both a finished load and ShowBanner queue this check, and the impressed flag lets only the
  // first one pay. A creative loaded while hidden pays nothing until the banner is shown.
  if (!slot || !slot->visible || !slot->creative || slot->impressed) return;
  slot->impressed = true;
  // Held separately because a listener may destroy the banner, and the slot with it.
  const AdInfoPtr creative = slot->creative;
  Note("banner revenue paid", adUnitId, creative);
  _bannerCallbacks.OnAdRevenuePaidEvent.Invoke(adUnitId, creative);
}

void MediationSdk::Refresh(const std::string& adUnitId, std::uint64_t bannerId) {
  BannerSlot* slot = FindBanner(adUnitId, bannerId);
  if (!slot || slot->loading) return;
  // Showing a banner does not restart the period: with 10 s between looks, one shown 12 s after
  // its load asks for a new creative at 20 s.
  if (slot->visible) {
    StartBannerLoad(adUnitId);
  } else {
    // A hidden banner does not refresh; it looks again one period later.
    _queue.Post(_settings.bannerRefreshSeconds, [this, adUnitId, bannerId] { Refresh(adUnitId, bannerId); });
  }
}

void MediationSdk::SetBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) {
  auto found = _banners.find(adUnitId);
  if (found == _banners.end()) {
    Log::Warning(Format("SetBannerExtraParameter: no banner of {0} has been created", adUnitId), LOG_CONTEXT);
    return;
  }
  found->second.extraParameters[std::string(key)] = std::string(value);
}

void MediationSdk::ShowBanner(std::string_view adUnitId) {
  auto found = _banners.find(adUnitId);
  if (found == _banners.end()) {
    Log::Error(Format("ShowBanner: no banner of {0} has been created", adUnitId), LOG_CONTEXT);
    return;
  }
  BannerSlot& slot = found->second;
  slot.visible = true;
  // Hiding and showing again does not pay twice for the same creative.
  if (slot.creative && !slot.impressed) {
    _queue.Post(0, [this, id = found->first, bannerId = slot.id] { Impress(id, bannerId); });
  }
}

// A banner never created has nothing to hide.
void MediationSdk::HideBanner(std::string_view adUnitId) {
  if (auto found = _banners.find(adUnitId); found != _banners.end()) found->second.visible = false;
}

void MediationSdk::DestroyBanner(std::string_view adUnitId) {
  auto found = _banners.find(adUnitId);
  if (found == _banners.end()) return;
  // Actions still queued for this banner are left in place and end at FindBanner.
  _banners.erase(found);
  Note("banner destroyed", adUnitId);
}

std::vector<BannerView> MediationSdk::Banners() const {
  std::vector<BannerView> views;
  for (const auto& [id, slot] : _banners) {
    BannerView view;
    view.adUnitId = id;
    view.position = slot.position;
    view.visible = slot.visible;
    const auto adaptive = slot.extraParameters.find(std::string(ADAPTIVE_BANNER));
    // Only the exact text "true" counts; "True" or "1" leaves the banner at its normal width.
    view.adaptive = adaptive != slot.extraParameters.end() && adaptive->second == "true";
    view.creative = slot.creative;
    view.landingOpen = slot.landingOpen;
    views.push_back(std::move(view));
  }
  return views;
}

bool MediationSdk::PressBanner(std::string_view adUnitId) {
  auto found = _banners.find(adUnitId);
  if (found == _banners.end() || !found->second.visible || !found->second.creative || found->second.landingOpen) return false;
  found->second.landingOpen = true;
  // The creative is captured at the press, so a refresh before the next Pump does not change which
  // ad is reported.
  _queue.Post(0, [this, id = found->first, bannerId = found->second.id, info = found->second.creative] {
    if (!FindBanner(id, bannerId)) return;
    Note("banner clicked", id, info);
    _bannerCallbacks.OnAdClickedEvent.Invoke(id, info);
    // Looked up again because a click listener may have destroyed the banner, and then no expanded
    // event should follow.
    if (FindBanner(id, bannerId)) _bannerCallbacks.OnAdExpandedEvent.Invoke(id, info);
  });
  return true;
}

bool MediationSdk::PressCloseBannerLanding(std::string_view adUnitId) {
  auto found = _banners.find(adUnitId);
  if (found == _banners.end() || !found->second.landingOpen) return false;
  found->second.landingOpen = false;
  _queue.Post(0, [this, id = found->first, bannerId = found->second.id, info = found->second.creative] {
    if (!FindBanner(id, bannerId)) return;
    Note("banner collapsed", id, info);
    _bannerCallbacks.OnAdCollapsedEvent.Invoke(id, info);
  });
  return true;
}

// ---- Debugger and clock ----------------------------------------------------------------------------

std::vector<MediationSdk::UnitReport> MediationSdk::Units() const {
  std::vector<UnitReport> reports;
  for (const auto& [key, unit] : _units) {
    UnitReport report;
    report.adUnitId = key.second;
    report.format = key.first;
    report.loading = unit.loading;
    report.ready = unit.ready;
    report.requests = unit.requests;
    report.fills = unit.fills;
    report.failures = unit.failures;
    report.shows = unit.shows;
    report.priceFloor = _settings.Market(key.first, key.second, _appliedSegments).priceFloor;
    report.extraParameters = unit.extraParameters;
    reports.push_back(std::move(report));
  }
  for (const auto& [id, slot] : _banners) {
    UnitReport report;
    report.adUnitId = id;
    report.format = EMediationFormat::Banner;
    report.loading = slot.loading;
    // For a banner this is its latest creative, which stays set while it is on screen, whereas a
    // full-screen unit gives up its ad when shown.
    report.ready = slot.creative;
    report.requests = slot.requests;
    report.fills = slot.fills;
    report.failures = slot.failures;
    report.priceFloor = _settings.Market(EMediationFormat::Banner, id).priceFloor;
    report.extraParameters = slot.extraParameters;
    reports.push_back(std::move(report));
  }
  return reports;
}

// Callers note an event before invoking its listeners, so whatever a listener causes is listed
// after it. The oldest lines are dropped once there are more than RECENT_CALLBACKS.
void MediationSdk::Note(std::string_view what, std::string_view adUnitId, const AdInfoPtr& info) {
  std::string line = Format("{0:F1} s  {1}", Now(), what);
  if (!adUnitId.empty()) line += " " + std::string(adUnitId);
  if (info) line += Format(" ({0}, ${1})", info->networkName, info->revenue);
  _recent.push_back(std::move(line));
  while (_recent.size() > RECENT_CALLBACKS) _recent.pop_front();
}

// Nothing else here drains the queue, so without regular calls loads stay unanswered and an
// accepted show is never displayed.
void MediationSdk::Pump(double elapsedSeconds) { _queue.Pump(elapsedSeconds); }

}  // namespace Platform::Sdk::Mediation
