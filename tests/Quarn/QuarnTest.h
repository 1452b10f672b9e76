// Fixture of the SDK tests: a fresh world and log, and a packaged-resources folder of the test's own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "EngineTest.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"

namespace QuarnTests {

class QuarnTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(assets / "settings");
    Platform::Resources::SetRoot(assets.Path());
  }

  // assets/settings/<name>.json with the given text.
  void WriteSetting(std::string_view name, std::string_view json) {
    StorageTests::WriteBytes(assets / "settings" / (std::string(name) + ".json"), json);
  }
  void SetLogLevel(int level) { WriteSetting("QuarnSetting", "{\"logLevel\": " + std::to_string(level) + "}"); }

  StorageTests::TempFolder assets;
};

}  // namespace QuarnTests
