// The puppet component: bones as nodes, posed from the sample puppet on the engine clock.
#include "EngineTest.h"
#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Storage/Resources.h"

namespace {

using Engine::Node;
using Engine::Puppet;

// Loads the sample puppet onto a node and checks the bones through the node tree: their places,
// angles, scales and combined alpha. Each test starts from a freshly loaded puppet in its rest
// pose. Animations are set on the puppet's state, and stepping the engine clock then moves the
// bones, with no direct update or apply call from the test. Log lines are checked where a load is
// meant to fail.
class PuppetTest : public TestSupport::EngineTest {
 protected:
  Puppet* puppet = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    puppet = Node::Create("character")->AddComponent<Puppet>();
    ASSERT_TRUE(puppet->Load("sample_puppet"));
  }
};

TEST_F(PuppetTest, BonesAreChildNodesInTheirRestPose) {
  Node* head = puppet->Bone("head");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->Path(), "character/root/body/head");
  EXPECT_EQ(head->LocalPosition(), glm::vec3(0, 60, 0));
  // The head sits 60 above its parent, and the bones over it supply the other 40.
  EXPECT_EQ(head->Position(), glm::vec3(0, 100, 0));
  EXPECT_FLOAT_EQ(puppet->BoneAlpha("head"), 0.5f);
  EXPECT_EQ(puppet->Bone("tail"), nullptr);
  EXPECT_FALSE(puppet->Load("no_such_puppet"));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Puppet not found"));
  // A name that climbs out of its folder is refused, which is logged differently from a puppet
  // that does not exist.
  EXPECT_FALSE(puppet->Load("../settings/x"));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "refused"));
  EXPECT_TRUE(puppet->Bone("head"));  // a failed load keeps the puppet it had
}

TEST_F(PuppetTest, PlaybackPosesTheBonesOnGameTime) {
  puppet->State()->SetAnimation(0, "wave", true);
  StepSeconds(0.15);
  EXPECT_NEAR(puppet->Bone("arm")->LocalEulerAngles().z, 30.0f, 0.1f);
  EXPECT_NEAR(puppet->Bone("arm")->LocalScale().x, 1.1f, 1e-3f);
  Engine::Time::SetTimeScale(0);
  // With game time stopped, a whole second leaves the arm where it was.
  StepSeconds(1);
  EXPECT_NEAR(puppet->Bone("arm")->LocalEulerAngles().z, 30.0f, 0.1f);
  puppet->unscaledTime = true;
  // Only the two runs of 0.15 s count, 0.3 s in all, so the angle doubles from 30 to 60. The
  // frozen second is not caught up.
  StepSeconds(0.15);
  EXPECT_NEAR(puppet->Bone("arm")->LocalEulerAngles().z, 60.0f, 0.1f);
}

TEST_F(PuppetTest, AlphaMultipliesDownTheBones) {
  puppet->State()->SetAnimation(0, "fade", false);
  int completions = 0;
  puppet->State()->complete += [&](Engine::PuppetTrackEntry&) { ++completions; };
  StepSeconds(0.2);
  EXPECT_NEAR(puppet->BoneAlpha("root"), 0.5f, 1e-3f);
  // The head's rest alpha of 0.5 is multiplied by the root's faded 0.5, giving 0.25.
  EXPECT_NEAR(puppet->BoneAlpha("head"), 0.25f, 1e-3f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(puppet->BoneAlpha("arm"), 0.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(PuppetTest, TheFilesDefaultMixIsTheStatesAndTheComponentTimeScaleApplies) {
  EXPECT_FLOAT_EQ(puppet->State()->defaultMix, 0.2f);
  puppet->timeScale = 2;
  puppet->State()->SetAnimation(0, "wave", false);
  // At double speed 0.15 s plays 0.3 s of the clip, the point where the arm is at 60 degrees.
  StepSeconds(0.15);
  EXPECT_NEAR(puppet->Bone("arm")->LocalEulerAngles().z, 60.0f, 0.1f);
}

}  // namespace
