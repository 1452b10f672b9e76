// The ad event lines.
#include "Quarn/Advertisement/Mediation/AdEventLog.h"

#include <cstdio>
#include <vector>

#include "Platform/StaticState.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"
#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/Advertisement/Mediation/AdUnit.h"
#include "Quarn/Advertisement/Mediation/IDebuggerInterstitialProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerRewardProvider.h"
#include "Quarn/StringExtension.h"
#include "Quarn/Tracking/EAdFormatExtension.h"

namespace Quarn::Advertisement::Mediation {
namespace {

// Writes ad events as single text lines to a replaceable output, or to stdout while none is set.
// The constructor registers wildcard handlers with AdCallback; each gathers its values, lets
// WithFloor append the unit's bid price, formats them with Line and hands the result to Write. The
// output is shared by the whole program and is cleared by a static-state reset.
std::function<void(const std::string&)>& Output() {
  static std::function<void(const std::string&)> output;
  static Platform::StaticStateRegistration reset("Quarn.Advertisement.Mediation.AdEventLog", [] { Output() = nullptr; });
  return output;
}

// Plain words pass unchanged; empty text or text with a space, tab or double quote is quoted, and
// inner double quotes become single ones. So say "no" is written as "say 'no'", and an empty value
// as "".
std::string Value(std::string_view text) {
  if (!text.empty() && text.find_first_of(" \t\"") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? '\'' : c;
  return quoted + "\"";
}

using Values = std::vector<std::pair<std::string_view, std::string>>;

// The unit's floor, appended when it has one.
Values WithFloor(Values values, const AdInfoPtr& info) {
  if (!info) return values;
  if (const auto floor = AdEventLog::FloorOf(info->adUnitIdentifier)) values.emplace_back("floor", AdText::Decimals(*floor, 3));
  return values;
}

// A price of zero or less counts as no floor, and the search goes on to later units with the same
// id. Null entries are skipped.
std::optional<double> FloorIn(const std::vector<AdUnit*>& units, std::string_view adUnitId) {
  for (const AdUnit* unit : units) {
    if (unit && unit->AdId() == adUnitId && unit->BidPrice() > 0) return unit->BidPrice();
  }
  return std::nullopt;
}

bool IsFullscreen(EAdFormat format) { return format == EAdFormat::Interstitial || format == EAdFormat::RewardedVideo; }

}  // namespace

std::string AdEventLog::Line(std::string_view name, std::initializer_list<std::pair<std::string_view, std::string>> values) {
  // The conversion to a vector selects the other overload; passing the list on as it is would call
  // this one again.
  return Line(name, Values(values));
}

// Values keep their order: placement "shop end" and floor "1.500" under the name ad_reward give:
// event: ad_reward placement="shop end" floor=1.500. Names and keys are not quoted, so they must
// not contain spaces.
std::string AdEventLog::Line(std::string_view name, const std::vector<std::pair<std::string_view, std::string>>& values) {
  std::string line = "event: " + std::string(name);
  for (const auto& [key, value] : values) line += " " + std::string(key) + "=" + Value(value);
  return line;
}

void AdEventLog::WriteProvider(EAdProvider provider) { Write(Line("ad_provider", {{"name", StringExtension::EnumToSnakeCase(provider)}})); }

std::optional<double> AdEventLog::FloorOf(std::string_view adUnitId) {
  // Each provider is optional, hence the Exist checks before Global. Interstitial units are
  // searched first, and the rewarded ones only when those yield no floor.
  if (IDebuggerInterstitialProvider::Exist()) {
    if (auto floor = FloorIn(IDebuggerInterstitialProvider::Global()->Ids(), adUnitId)) return floor;
  }
  if (IDebuggerRewardProvider::Exist()) return FloorIn(IDebuggerRewardProvider::Global()->Ids(), adUnitId);
  return std::nullopt;
}

// An empty function brings back stdout.
void AdEventLog::SetOutput(std::function<void(const std::string&)> output) { Output() = std::move(output); }

void AdEventLog::Write(const std::string& line) {
  // Called through a reference to the stored function, so an output must not replace itself while
  // it runs.
  if (const auto& output = Output()) {
    output(line);
    return;
  }
  std::printf("%s\n", line.c_str());
  // Flushed per line, so a reader on a pipe sees each event at once and a later crash does not
  // lose it.
  std::fflush(stdout);
}

// Each object adds its own handlers for the run, so a second one would double every line.
AdEventLog::AdEventLog() {
  // Shared by the two registrations below. AdStatic records full-screen placements, so a banner's
  // line carries placement="" instead of an unrelated one.
  const auto shown = [](EAdFormat format, const AdInfoPtr& info) {
    Write(Line("ad_shown", WithFloor({{"format", EAdFormatExtension::ToTrackingString(format)},
                                      {"placement", IsFullscreen(format) ? AdStatic::GetAdsPosition() : std::string()},
                                      {"network", info ? info->networkName : std::string()},
                                      {"revenue", AdText::Dollars(info ? info->revenue : 0.0)}},
                                     info)));
  };
  AdCallback::RegisterOnAdDisplayedEvent(AdCallback::ANY_ID, [shown](EAdFormat format, const AdInfoPtr& info) {
    if (IsFullscreen(format)) shown(format, info);  // a banner's "displayed" is its landing page
  });
  // A banner's ad_shown line is written when its revenue is paid. Full-screen formats are ignored
  // here because their display has already produced that line.
  AdCallback::RegisterOnAdRevenuePaidEvent(AdCallback::ANY_ID, [shown](EAdFormat format, const AdInfoPtr& info) {
    if (format == EAdFormat::Banner) shown(format, info);
  });
  // No format value is needed, as the router delivers rewards for rewarded ads alone.
  AdCallback::RegisterOnAdReceivedRewardEvent(AdCallback::ANY_ID, [](EAdFormat, const Reward&, const AdInfoPtr& info) {
    Write(Line("ad_reward", WithFloor({{"placement", AdStatic::GetAdsPosition()}}, info)));
  });
  AdCallback::RegisterOnAdHiddenEvent(AdCallback::ANY_ID, [](EAdFormat format, const AdInfoPtr& info) {
    // Drops the closing of a banner's landing page, which the router also delivers as hidden.
    if (!IsFullscreen(format)) return;
    Write(Line("ad_hidden", WithFloor({{"format", EAdFormatExtension::ToTrackingString(format)}, {"placement", AdStatic::GetAdsPosition()}}, info)));
  });
  // Needs no format check, since banners have no display failure in the router.
  AdCallback::RegisterOnAdDisplayFailedEvent(AdCallback::ANY_ID, [](EAdFormat format, const ErrorInfoPtr& error, const AdInfoPtr& info) {
    Write(Line("ad_failed", WithFloor({{"format", EAdFormatExtension::ToTrackingString(format)},
                                       {"placement", AdStatic::GetAdsPosition()},
                                       {"reason", error ? error->message : std::string("unknown")}},
                                      info)));
  });
}

}  // namespace Quarn::Advertisement::Mediation
