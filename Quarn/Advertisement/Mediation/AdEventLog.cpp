// The ad event lines.
#include "Quarn/Advertisement/Mediation/AdEventLog.h"

#include <cstdio>

#include "Platform/Format.h"
#include "Platform/StaticState.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"
#include "Quarn/Tracking/EAdFormatExtension.h"

namespace Quarn::Advertisement::Mediation {
namespace {

std::function<void(const std::string&)>& Output() {
  static std::function<void(const std::string&)> output;
  static Platform::StaticStateRegistration reset("Quarn.Advertisement.Mediation.AdEventLog", [] { Output() = nullptr; });
  return output;
}

std::string Value(std::string_view text) {
  if (!text.empty() && text.find_first_of(" \t\"") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? '\'' : c;
  return quoted + "\"";
}

// Dollars in plain decimals to the micro-dollar, without trailing zeros: 0.0125, 0.0005, 0.
std::string Dollars(double revenue) {
  std::string text = Platform::Format("{0:F6}", revenue);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

bool IsFullscreen(EAdFormat format) { return format == EAdFormat::Interstitial || format == EAdFormat::RewardedVideo; }

}  // namespace

std::string AdEventLog::Line(std::string_view name, std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string line = "event: " + std::string(name);
  for (const auto& [key, value] : values) line += " " + std::string(key) + "=" + Value(value);
  return line;
}

void AdEventLog::SetOutput(std::function<void(const std::string&)> output) { Output() = std::move(output); }

void AdEventLog::Write(const std::string& line) {
  if (const auto& output = Output()) {
    output(line);
    return;
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

AdEventLog::AdEventLog() {
  const auto shown = [](EAdFormat format, const AdInfoPtr& info) {
    Write(Line("ad_shown", {{"format", EAdFormatExtension::ToTrackingString(format)},
                            {"placement", IsFullscreen(format) ? AdStatic::GetAdsPosition() : std::string()},
                            {"network", info ? info->networkName : std::string()},
                            {"revenue", Dollars(info ? info->revenue : 0.0)}}));
  };
  AdCallback::RegisterOnAdDisplayedEvent(AdCallback::ANY_ID, [shown](EAdFormat format, const AdInfoPtr& info) {
    if (IsFullscreen(format)) shown(format, info);  // a banner's "displayed" is its landing page
  });
  AdCallback::RegisterOnAdRevenuePaidEvent(AdCallback::ANY_ID, [shown](EAdFormat format, const AdInfoPtr& info) {
    if (format == EAdFormat::Banner) shown(format, info);
  });
  AdCallback::RegisterOnAdReceivedRewardEvent(AdCallback::ANY_ID, [](EAdFormat, const Reward&, const AdInfoPtr&) {
    Write(Line("ad_reward", {{"placement", AdStatic::GetAdsPosition()}}));
  });
  AdCallback::RegisterOnAdHiddenEvent(AdCallback::ANY_ID, [](EAdFormat format, const AdInfoPtr&) {
    if (!IsFullscreen(format)) return;
    Write(Line("ad_hidden", {{"format", EAdFormatExtension::ToTrackingString(format)}, {"placement", AdStatic::GetAdsPosition()}}));
  });
  AdCallback::RegisterOnAdDisplayFailedEvent(AdCallback::ANY_ID, [](EAdFormat format, const ErrorInfoPtr& error, const AdInfoPtr&) {
    Write(Line("ad_failed", {{"format", EAdFormatExtension::ToTrackingString(format)},
                             {"placement", AdStatic::GetAdsPosition()},
                             {"reason", error ? error->message : std::string("unknown")}}));
  });
}

}  // namespace Quarn::Advertisement::Mediation
