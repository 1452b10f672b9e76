// Fixture of the ad module's tests: the simulated mediation SDK pumped once per frame as the app does,
// with a quick script; an analytics service that keeps every record it is given as one line of text;
// and the simulated analytics and attribution logs of the data folder read back.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Platform/Format.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"
#include "Quarn/Advertisement/Mediation/AdEventLog.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "Quarn/Tracking/IAnalyticsTracking.h"
#include "Quarn/Tracking/IRemoteConfig.h"
#include "Support/SimulatedSdkTest.h"

namespace AdsTests {

namespace Mediation = Platform::Sdk::Mediation;

// "name k=v k=v", doubles in their shortest text.
inline std::string EventText(std::string_view name, const Quarn::AnalyticsParameters& parameters) {
  std::string text(name);
  for (const auto& parameter : parameters) {
    text += " " + parameter.name + "=";
    if (const auto* s = std::get_if<std::string>(&parameter.value)) {
      text += *s;
    } else if (const auto* d = std::get_if<double>(&parameter.value)) {
      text += Platform::ToText(*d);
    } else {
      text += std::to_string(std::get<std::int64_t>(parameter.value));
    }
  }
  return text;
}

class RecordingAnalytics : public Quarn::IAnalyticsTracking {
 public:
  using Quarn::IAnalyticsTracking::LogEvent;
  void LogEvent(std::string_view eventName, const Quarn::AnalyticsParameters& parameters) override {
    events.push_back(EventText(eventName, parameters));
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    properties.push_back(std::string(name) + "=" + std::string(value));
  }
  // The events whose text starts with `prefix`, cleared when taken.
  std::vector<std::string> Take(std::string_view prefix = {}) {
    std::vector<std::string> taken;
    std::vector<std::string> kept;
    for (auto& event : events) (event.rfind(prefix, 0) == 0 ? taken : kept).push_back(std::move(event));
    events = std::move(kept);
    return taken;
  }

  std::vector<std::string> events;
  std::vector<std::string> properties;
};

// Remote values served at once, as fetched, unless told otherwise.
class FakeRemoteConfig : public Quarn::IRemoteConfig {
 public:
  bool IsDataFetched() const override { return fetched; }
  std::string GetRemoteConfigData(std::string_view key, std::string_view defaultValue) override {
    const auto found = values.find(std::string(key));
    return found != values.end() ? found->second : std::string(defaultValue);
  }

  bool fetched = true;
  std::map<std::string, std::string> values;
};

class AdsTest : public TestSupport::SimulatedSdkTest {
 protected:
  void SetUp() override {
    SimulatedSdkTest::SetUp();
    Quarn::IAnalyticsTracking::Register(&analytics);
    Sdk().SetSimulation(Quick());
    Quarn::Advertisement::Mediation::AdEventLog::SetOutput([this](const std::string& line) { eventLines.push_back(line); });
    World().AddFrameHook(Engine::FramePhase::HostQueue,
                         [] { Mediation::MediationSdk::Default().Pump(Engine::Runtime::Get().TimeData().unscaledDeltaTime); });
  }

  // Every time short and round, every market full, so tests script only what they look at.
  static Mediation::SimulationSettings Quick() {
    Mediation::SimulationSettings settings;
    settings.initLatency = 0.1;
    settings.displayLatency = 0.1;
    settings.interstitialSeconds = 2;
    settings.rewardedSeconds = 3;
    settings.closeAfterRewardSeconds = 0.5;
    settings.bannerRefreshSeconds = 30;
    settings.networks = {"Test Net"};
    for (auto* market : {&settings.interstitial, &settings.rewarded, &settings.banner}) {
      market->fillRate = 1.0;
      market->minLatency = market->maxLatency = 0.5;
      market->minRevenue = market->maxRevenue = 0.01;
    }
    return settings;
  }
  static Mediation::MediationSdk& Sdk() { return Mediation::MediationSdk::Default(); }
  // Initialises the SDK the way a provider does, for tests that work below the providers.
  void InitialiseSdk() {
    Sdk().Initialize();
    StepSeconds(0.2);
  }

  // The "ad_track" records sent so far, cleared when taken.
  std::vector<std::string> AdTracks() { return analytics.Take("ad_track"); }
  // The lines of the attribution log, as compact JSON.
  std::vector<std::string> AttributionLines() const {
    std::vector<std::string> lines;
    const std::string text = StorageTests::ReadBytes(data / "attribution.jsonl");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

  RecordingAnalytics analytics;
  // The ad event lines, which runs write on standard output.
  std::vector<std::string> eventLines;
};

}  // namespace AdsTests
