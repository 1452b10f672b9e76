// The framework's small helpers: colour text, the shared random generator and shuffles, host objects.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/Inspector/AutoFillAttribute.h"
#include "Corvane/Runtime/Utils/ColorExtension.h"
#include "Corvane/Runtime/Utils/CorvaneBehaviour.h"
#include "Corvane/Runtime/Utils/KeepAcrossScenes.h"
#include "Corvane/Runtime/Utils/ObjectUtility.h"
#include "Corvane/Runtime/Utils/Random.h"
#include "Corvane/Runtime/Utils/RandomExtension.h"
#include "EngineTest.h"

namespace {

using namespace Corvane::Runtime::Utils;

// Checks the framework helpers mostly by exact results. Colours are turned into hex text and
// compared with worked values. The random generator is one shared sequence, so a test that needs
// known draws seeds it with InitState first, and repeating the seed replays the draws. The host
// object tests create nodes, then step a frame where delayed destruction or a scene load has to
// take effect before they look again.
TEST(ColorExtensionTest, ChannelsAreClampedRoundedHalfToEvenAndWrittenAsHex) {
  struct Case {
    glm::vec4 color;
    bool includeAlpha;
    std::string expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Values outside 0 to 1 are clamped: 2 and 1.5 give FF, -1 and -0.2 give 00. A NaN channel gives
  // 00 too. In that row 0.2, 0.4 and 0.6 become 51, 102 and 153, which are 33, 66 and 99 in hex.
  for (const Case& c : {Case{{1, 0, 0, 1}, false, "#FF0000"},
                        Case{{1, 0, 0, 1}, true, "#FF0000FF"},
                        Case{{0.5f, 0.5f, 0.5f, 0.5f}, true, "#80808080"},  // 127.5 goes to the even 128
                        Case{{2, -1, 1.5f, -0.2f}, true, "#FF00FF00"},
                        Case{{nan, 0.2f, 0.4f, 0.6f}, true, "#00336699"},
                        Case{{0, 0, 0, 0}, false, "#000000"}}) {
    EXPECT_EQ(ColorExtension::ToHex(c.color, c.includeAlpha), c.expected);
  }
}

TEST(ColorExtensionTest, HalvesGoToTheEvenNeighbour) {
  // 0.5 is the only channel value whose product with 255 lands on a half; others round to nearest.
  EXPECT_EQ(ColorExtension::ChannelByte(0.5f), 128);
  EXPECT_EQ(ColorExtension::ChannelByte(0.50196f), 128);  // 127.9998
  EXPECT_EQ(ColorExtension::ChannelByte(0.49804f), 127);  // 127.0002
  EXPECT_EQ(ColorExtension::ChannelByte(1.0f), 255);
}

class RandomTest : public TestSupport::EngineTest {};

TEST_F(RandomTest, RangesStayInBoundsAndASeedRepeatsTheSequence) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    const int value = Random::Range(-3, 4);
    EXPECT_GE(value, -3);
    EXPECT_LT(value, 4);
    first.push_back(value);
  }
  // The upper bound is excluded, so -3 to 3 are seven values, and the 200 draws must have hit each
  // of them.
  EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 7u);
  Random::InitState(7);
  for (int expected : first) EXPECT_EQ(Random::Range(-3, 4), expected);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
  const float value = Random::Value();
  EXPECT_GE(value, 0.0f);
  EXPECT_LT(value, 1.0f);
}

TEST_F(RandomTest, ShuffleIsFisherYatesFromTheEnd) {
  // Replays the draws of the algorithm with the same seed.
  Random::InitState(11);
  std::vector<int> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  // n is the length of the part not yet shuffled. The draw covers 0 to n - 1, including the last
  // slot itself, and the picked item moves to that slot; nine draws settle ten items.
  for (int n = 10; n > 1;) {
    const int k = Random::Range(0, n);
    --n;
    std::swap(expected[k], expected[n]);
  }

  // Shuffle must start from the same point of the sequence as the replay above, or its nine draws
  // would differ.
  Random::InitState(11);
  std::vector<int> list(10);
  std::iota(list.begin(), list.end(), 0);
  RandomExtension::Shuffle(list);
  EXPECT_EQ(list, expected);

  Random::InitState(11);
  int array[10];
  std::iota(std::begin(array), std::end(array), 0);
  RandomExtension::Shuffle(array);  // the array form draws the same ranges in the same order
  EXPECT_TRUE(std::equal(std::begin(array), std::end(array), expected.begin()));
}

TEST_F(RandomTest, ShortListsAreLeftAlone) {
  std::vector<int> empty;
  std::vector<int> one{4};
  RandomExtension::Shuffle(empty);
  RandomExtension::Shuffle(one);
  std::array<int, 1> single{8};
  RandomExtension::Shuffle(std::span<int>(single));
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{4});
  EXPECT_EQ(single[0], 8);
}

class HostObjectsTest : public TestSupport::EngineTest {};

TEST_F(HostObjectsTest, TheFrameworkHostIsCreatedOnceAndPersists) {
  CorvaneBehaviour* host = CorvaneBehaviour::Instance();
  EXPECT_EQ(host->GetNode()->Name(), "CorvaneBehaviour");
  EXPECT_TRUE(host->GetNode()->GetScene()->IsPersistent());
  EXPECT_EQ(CorvaneBehaviour::Instance(), host);
}

TEST_F(HostObjectsTest, DestroyObjectWaitsForTheEndOfTheFrame) {
  auto* node = Engine::Node::Create("Doomed");
  // The Ref turns false once its node is gone, so it can still be asked after the step; the raw
  // pointer could not.
  Engine::Ref<Engine::Node> ref(node);
  ObjectUtility::DestroyObject(node);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(HostObjectsTest, KeepAcrossScenesKeepsTheObjectUnderItsParent) {
  World().RegisterScene(1, {"Next", {}, {}});
  auto* parent = Engine::Node::Create("Parent");
  auto* child = Engine::Node::Create("Kept", parent);
  child->AddComponent<KeepAcrossScenes>();
  EXPECT_EQ(child->Parent(), parent);
  World().LoadScene(1);
  Step();
  EXPECT_TRUE(child->IsAlive());
  EXPECT_EQ(child->Parent(), parent);
  // Persistence is seen on the parent: the kept child stays attached, so the node above it has to
  // survive the load as well.
  EXPECT_TRUE(parent->GetScene()->IsPersistent());
}

TEST(AutoFillAttributeTest, KeepsItsPath) {
  EXPECT_EQ(Corvane::Runtime::Inspector::AutoFillAttribute().Path(), "");
  EXPECT_EQ(Corvane::Runtime::Inspector::AutoFillAttribute("Audio/Clips").Path(), "Audio/Clips");
}

}  // namespace
