// The run-time hierarchy and inspector: its panel follows its node, and it draws the scene's tree and a node.
#include "Engine/DevOverlay/RuntimeHierarchy.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "HeadlessOverlay.h"

namespace {

using Engine::DevPanels;
using Engine::RuntimeHierarchy;

class RuntimeHierarchyTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(screen.OpenDisplay());
    ASSERT_TRUE(screen.StartOverlay());
  }
  void TearDown() override {
    screen.overlay.reset();
    EngineTest::TearDown();
  }

  TestSupport::HeadlessOverlay screen;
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
