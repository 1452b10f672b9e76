// Fixture of the tests that run services on the simulated analytics and remote-configuration SDK: its own
// assets and data folders, the SDK pumped once per frame as the app does, and the report log read back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "EngineTest.h"
#include "JsonLines.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Json/Json.h"
#include "Platform/Sdk/Analytics/AnalyticsSdk.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"

namespace TestSupport {

class SimulatedSdkTest : public EngineTest {
 protected:
  using Sdk = Platform::Sdk::Analytics::AnalyticsSdk;
  using Script = Platform::Sdk::Analytics::SimulationSettings;

  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(assets / "settings");
    Platform::Resources::SetRoot(assets.Path());
    Platform::DataFolder::Set(data.Path());
    WriteSetting("RemoteValues", R"({"values": {}})");
    World().AddFrameHook(Engine::FramePhase::HostQueue,
                         [] { Sdk::Default().Pump(Engine::Runtime::Get().TimeData().unscaledDeltaTime); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    Platform::DataFolder::Set({});
  }

  // assets/settings/<name>.json with the given text.
  void WriteSetting(std::string_view name, std::string_view json) {
    StorageTests::WriteBytes(assets / "settings" / (std::string(name) + ".json"), json);
  }
  // Installs a script in which every request completes at the next pump unless changed.
  static Script Instant() {
    Script script;
    script.dependencyLatency = script.fetchLatency = script.activateLatency = script.installationIdLatency = 0;
    return script;
  }
  static void Simulate(const Script& script) { Sdk::Default().SetSimulation(script); }

  // Every line of analytics.jsonl, parsed.
  std::vector<Platform::Json::Value> Reports() const { return ReadJsonLines(data / "analytics.jsonl"); }
  // The reports as short texts: "event level_track {...params}", "user_property name=value", "user_id <id>".
  std::vector<std::string> ReportTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : Reports()) {
      const std::string kind = line.value("kind", "");
      if (kind == "event") {
        texts.push_back("event " + line.value("name", "") + " " + Platform::Json::Dump(line.value("params", Platform::Json::Value::object())));
      } else if (kind == "user_property") {
        texts.push_back("user_property " + line.value("name", "") + "=" + line.value("value", ""));
      } else {
        texts.push_back(kind + " " + line.value("value", ""));
      }
    }
    return texts;
  }

  StorageTests::TempFolder assets;
  StorageTests::TempFolder data;
};

}  // namespace TestSupport
