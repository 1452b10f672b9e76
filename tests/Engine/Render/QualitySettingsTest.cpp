// The quality levels: the project's list, set-by-index with its notification, and what each level asks
// of particles and sprite baking.
#include <vector>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/QualitySettings.h"

namespace {

using Engine::QualitySettings;

// Checks how the chosen quality level is stored, announced and turned into smaller workloads.
// Setting a level by index notifies listeners, and a particle effect reacts by working out its
// rate, bursts and maximum anew. The scaling rules are first tested alone for each level, then on
// a running effect. The last test covers shrinking an image by averaging blocks of pixels.
class QualitySettingsTest : public TestSupport::EngineTest {};

TEST_F(QualitySettingsTest, FourNamedLevelsStartingHighAndEachChangeIsToldOnce) {
  EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  std::vector<int> told;
  Engine::ScopedConnection watch = QualitySettings::Changed().Connect([&](int level) { told.push_back(level); });
  EXPECT_TRUE(QualitySettings::SetQualityLevel(0));
  EXPECT_TRUE(QualitySettings::SetQualityLevel(0));  // no change, nothing told
  // An index outside the list is refused with false and leaves the level alone, so listeners hear
  // only 0 and 3.
  EXPECT_FALSE(QualitySettings::SetQualityLevel(4));
  EXPECT_FALSE(QualitySettings::SetQualityLevel(-1));
  EXPECT_TRUE(QualitySettings::SetQualityLevel(3));
  EXPECT_EQ(told, (std::vector<int>{0, 3}));
  EXPECT_EQ(QualitySettings::Current().spriteSupersampling, 2);

  // The level was 3, which the shorter list lacks, so it falls to 0. An empty list gives -1, and
  // the current level is then a nameless one.
  QualitySettings::SetLevels({{.name = "Only"}});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetLevels({});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), -1);
  EXPECT_EQ(QualitySettings::Current().name, "");
}

TEST_F(QualitySettingsTest, BudgetsHalveCountsAndLowStopsIdleEmission) {
  const auto& levels = QualitySettings::Levels();
  struct Case {
    int level;
    int burst;        // of 5
    float idleRate;   // of 10 per second
    float eventRate;  // of 10 per second
  };
  for (const Case& c : {Case{0, 3, 0, 5}, Case{1, 3, 5, 5}, Case{2, 5, 10, 10}, Case{3, 5, 10, 10}}) {
    const auto& level = levels[static_cast<std::size_t>(c.level)];
    SCOPED_TRACE(level.name);
    // Counts round up when halved: 5 becomes 3 and 1 stays 1, so a small burst does not vanish,
    // while 0 stays 0. Rates are not rounded.
    EXPECT_EQ(QualitySettings::ScaleCount(5, level), c.burst);
    EXPECT_EQ(QualitySettings::ScaleCount(1, level), 1);
    EXPECT_EQ(QualitySettings::ScaleCount(0, level), 0);
    EXPECT_FLOAT_EQ(QualitySettings::ScaleRate(10, true, level), c.idleRate);
    EXPECT_FLOAT_EQ(QualitySettings::ScaleRate(10, false, level), c.eventRate);
  }
}

TEST_F(QualitySettingsTest, AParticleEffectRebuildsItsBudgetOnTheNotification) {
  auto* node = Engine::Node::Create("Sparkles");
  auto* sparkles = node->AddComponent<Engine::ParticleSystem>();
  sparkles->rateOverTime = 20;
  sparkles->bursts = {{0, 10}};
  sparkles->startLifetime = {100, 100};
  sparkles->maxParticles = 400;
  sparkles->Simulate(1);  // one cycle: the burst and a second of the rate
  EXPECT_EQ(sparkles->ParticleCount(), 30);

  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(sparkles->EffectiveMaxParticles(), 200);
  EXPECT_FLOAT_EQ(sparkles->EffectiveRate(), 10);
  sparkles->Simulate(1);
  // The level halves both sources, the burst to 5 and the second of emission to 10; the 30 already
  // alive stay.
  EXPECT_EQ(sparkles->ParticleCount(), 30 + 5 + 10);

  QualitySettings::SetQualityLevel(0);  // a looping rate is idle emission: off
  EXPECT_FLOAT_EQ(sparkles->EffectiveRate(), 0);
  EXPECT_EQ(sparkles->ParticleCount(), 45);
  sparkles->Simulate(1);
  // The rate is off, so only the halved burst adds: 45 + 5.
  EXPECT_EQ(sparkles->ParticleCount(), 50);
  sparkles->maxParticles = 40;
  // The new maximum is 40 / 2 = 20, so 30 of the 50 living particles are removed at the change
  // itself, without a simulation step.
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(sparkles->ParticleCount(), 20);  // the living ones over the new maximum go

  // Opting out brings back the full rate and burst although the level is still 1.
  sparkles->followQuality = false;
  EXPECT_FLOAT_EQ(sparkles->EffectiveRate(), 20);
  EXPECT_EQ(sparkles->BurstCount(10), 10);
}

TEST_F(QualitySettingsTest, AReducedImageAveragesItsBlocksWeightedByAlpha) {
  Engine::Image image(4, 2, Engine::Color::Clear());
  image.Set(0, 0, {1, 0, 0, 1});
  image.Set(1, 1, {0, 0, 1, 1});
  image.Set(2, 0, {0, 1, 0, 1});
  image.Set(3, 0, {0, 1, 0, 1});
  image.Set(2, 1, {0, 1, 0, 1});
  image.Set(3, 1, {0, 1, 0, 1});
  const Engine::Image half = image.Reduced(2);
  ASSERT_EQ(half.Width(), 2);
  ASSERT_EQ(half.Height(), 1);
  // Colour is divided by the total alpha: red is 1 / 2 = 0.5, where a plain average over four
  // pixels would give 0.25 and darken edges. Alpha itself is averaged plainly, 2 / 4.
  const Engine::Color mixed = half.At(0, 0);  // red and blue over two clear pixels
  EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.g, 0, 0.01f);
  EXPECT_NEAR(mixed.a, 0.5f, 0.01f);
  EXPECT_NEAR(half.At(1, 0).g, 1, 0.01f);
  EXPECT_NEAR(half.At(1, 0).a, 1, 0.01f);
  EXPECT_EQ(Engine::Image(3, 3).Reduced(2).Width(), 2);  // rounded up
  EXPECT_EQ(image.Reduced(1).Width(), 4);
}

}  // namespace
