// Fixture of the attribution client's tests: its own assets and data folders, the client's settings
// asset, and the simulated attribution SDK pumped once per frame as the app does.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Node.h"
#include "Platform/Sdk/Attribution/AttributionSdk.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/TempFolder.h"
#include "Quarn/Attribution/QuarnAttribution.h"
#include "Quarn/QuarnTest.h"
#include "Support/JsonLines.h"

namespace AttributionTests {

class AttributionTest : public QuarnTests::QuarnTest {
 protected:
  using Sdk = Platform::Sdk::Attribution::AttributionSdk;
  using Script = Platform::Sdk::Attribution::SimulationSettings;
  using QuarnAttribution = Quarn::Attribution::QuarnAttribution;

  static constexpr const char* CONFIG =
      R"({"appTokenAndroid": "androidtoken", "appTokenIos": "iostoken00ab", "environment": "Production"})";

  void SetUp() override {
    QuarnTest::SetUp();
    WriteSetting("AttributionConfig", CONFIG);
    Boot();
  }
  void TearDown() override {
    QuarnTest::TearDown();
    Platform::DataFolder::Set({});
  }

  // What a start of the program sets up again after the static state is reset.
  void Boot() {
    Platform::Resources::SetRoot(assets.Path());
    Platform::DataFolder::Set(data.Path());
    World().AddFrameHook(Engine::FramePhase::HostQueue,
                         [] { Sdk::Default().Pump(Engine::Runtime::Get().TimeData().unscaledDeltaTime); });
    Sdk::Default().SetSimulation(Instant());
  }
  // Every answer at the next pump.
  static Script Instant() {
    Script script;
    script.adidLatency = script.attributionLatency = script.attributionRequestLatency = script.eventLatency = 0;
    return script;
  }
  static QuarnAttribution* Create() {
    return Engine::Node::Create("QuarnAttribution")->AddComponent<QuarnAttribution>();
  }
  // The client created and started, with every SDK answer in.
  QuarnAttribution* Started() {
    QuarnAttribution* client = Create();
    StepFrames(3);
    return client;
  }
  // The lines of this module's tag, without the tag.
  std::vector<std::string> TaggedLines() const {
    std::vector<std::string> lines;
    for (const auto& message : log.Messages(Platform::LogKind::Info)) {
      if (message.rfind("[Attribution] ", 0) == 0) lines.push_back(message.substr(14));
    }
    return lines;
  }
  // Every line of attribution.jsonl, parsed.
  std::vector<Platform::Json::Value> Records() const { return TestSupport::ReadJsonLines(data / Sdk::LOG_FILE_NAME); }

  StorageTests::TempFolder data;
};

}  // namespace AttributionTests
