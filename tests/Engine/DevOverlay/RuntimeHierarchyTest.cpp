// The run-time hierarchy and inspector: its panel follows its node, and it draws the scene's tree and a node.
#include "Engine/DevOverlay/RuntimeHierarchy.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/Render/Display.h"

namespace {

using Engine::DevPanels;
using Engine::RuntimeHierarchy;

class RuntimeHierarchyTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::DisplayOptions options;
    options.headless = true;
    std::string error;
    display = Engine::Display::Open(options, error);
    ASSERT_TRUE(display) << error;
    display->Device().AttachToFrameLoop();
    overlay = Engine::DevOverlay::Start(*display, error);
    ASSERT_TRUE(overlay) << error;
  }
  void TearDown() override {
    overlay.reset();
    EngineTest::TearDown();
    display.reset();
  }

  std::unique_ptr<Engine::Display> display;
  std::unique_ptr<Engine::DevOverlay> overlay;
};

TEST_F(RuntimeHierarchyTest, ActivatingTheNodeOpensThePanelAndClosingThePanelDeactivatesIt) {
  Engine::Node* root = Engine::Node::Create("Board");
  Engine::Node* child = Engine::Node::Create("Piece", root);
  Engine::Node* tool = Engine::Node::Create("Tool");
  tool->SetActive(false);
  auto* hierarchy = tool->AddComponent<RuntimeHierarchy>();
  EXPECT_FALSE(DevPanels::IsVisible(RuntimeHierarchy::PANEL_NAME));

  tool->SetActive(true);
  EXPECT_TRUE(DevPanels::IsVisible(RuntimeHierarchy::PANEL_NAME));
  hierarchy->Select(child);
  StepFrames(3);  // the tree and the inspector drawn without a fault
  EXPECT_EQ(log.Count(Platform::LogKind::Exception), 0);
  EXPECT_EQ(hierarchy->Selected(), child);

  DevPanels::Hide(RuntimeHierarchy::PANEL_NAME);  // its close button
  Step();
  EXPECT_FALSE(tool->ActiveSelf());
  tool->SetActive(true);
  EXPECT_TRUE(DevPanels::IsVisible(RuntimeHierarchy::PANEL_NAME));
}

}  // namespace
