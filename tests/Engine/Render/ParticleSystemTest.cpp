// Particle effects on the stepped clock: bursts, rate, lifetime, colour over life, activation.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/ParticleSystem.h"

namespace {

using Engine::ParticleSystem;

// Drives particle effects by hand with fixed time steps, or through whole engine frames, and
// counts what is alive after each. Emission is off by default here, so particles come only from
// what a test sets up or emits. The later tests draw the particles into a triangle list and check
// the curves that shape them over their life.
class ParticleSystemTest : public TestSupport::EngineTest {
 protected:
  ParticleSystem* Make() {
    auto* system = Engine::Node::Create("Sparks")->AddComponent<ParticleSystem>();
    system->rateOverTime = 0;
    // Equal ends of the range leave no randomness, so counts are exact.
    system->startLifetime = {0.5f, 0.5f};
    return system;
  }
};

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndParticlesDieAtTheEndOfTheirLife) {
  auto* system = Make();
  system->bursts = {{0, 5}, {0.5f, 3}};
  system->duration = 1;
  system->startLifetime = {0.65f, 0.65f};
  system->Simulate(0.1f);
  EXPECT_EQ(system->ParticleCount(), 5);
  system->Simulate(0.5f);  // 0.6: the second burst
  EXPECT_EQ(system->ParticleCount(), 8);
  system->Simulate(0.2f);  // 0.8: the first five are 0.7 old
  EXPECT_EQ(system->ParticleCount(), 3);
  system->Simulate(0.25f);  // 1.05: the next cycle's first burst
  // The second burst's three are about 0.45 old, still within 0.65, and the five new ones join
  // them.
  EXPECT_EQ(system->ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndStopsWhenNotLooping) {
  auto* system = Make();
  system->rateOverTime = 20;
  system->looping = false;
  system->duration = 0.5f;
  system->startLifetime = {10, 10};
  // One second passes but emission lasts 0.5: 20 * 0.5 = 10, and a life of 10 keeps them all.
  for (int i = 0; i < 60; ++i) system->Simulate(1.0f / 60);
  EXPECT_EQ(system->ParticleCount(), 10);
  EXPECT_FALSE(system->IsPlaying());
  system->maxParticles = 12;
  // Works though the system has stopped playing; 10 + 5 is cut to the maximum of 12.
  system->Emit(5);
  EXPECT_EQ(system->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, ParticlesMoveAtTheirSpeedAndFallWithGravity) {
  auto* system = Make();
  system->coneAngle = 0;  // straight up
  system->startSpeed = {2, 2};
  system->gravity = 4;
  system->startLifetime = {5, 5};
  system->Emit(1);
  for (int i = 0; i < 100; ++i) system->Simulate(0.01f);
  // y = 2t - 2t^2 at t = 1 is 0 (the step's small error aside).
  EXPECT_NEAR(system->ParticlePosition(0).y, 0.0f, 0.05f);
}

TEST_F(ParticleSystemTest, PlaysWhenActivatedAndIsDrawnAsOneQuadPerParticle) {
  auto* system = Make();
  system->bursts = {{0, 4}};
  system->GetNode()->SetActive(false);
  // Nothing calls for play explicitly: the burst waits until the node becomes active.
  StepFrames(3);
  EXPECT_EQ(system->ParticleCount(), 0);
  system->GetNode()->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(system->ParticleCount(), 4);

  auto* camera = Engine::Node::Create("Camera")->AddComponent<Engine::Camera>();
  camera->GetNode()->SetPosition({0, 0, -5});
  Engine::DrawList list;
  list.Begin(camera->BuildView(), nullptr);
  system->Collect(list);
  EXPECT_EQ(list.TriangleCount(), 8u);
  // Particles shrunk to nothing draw nothing.
  system->sizeOverLifetime = Engine::Curve(0.0f);
  // Starts the list afresh; otherwise the eight triangles from before would still be counted.
  list.Begin(camera->BuildView(), nullptr);
  system->Collect(list);
  EXPECT_EQ(list.TriangleCount(), 0u);
}

TEST_F(ParticleSystemTest, CurvesAndGradientsInterpolateBetweenTheirKeys) {
  const Engine::Curve curve({{0, 1}, {0.5f, 3}, {1, 0}}, 1.0f);
  // Outside its keys a curve holds the end values, and between them it is linear: halfway from 1
  // to 3 is 2, halfway from 3 to 0 is 1.5.
  EXPECT_EQ(curve.Evaluate(-1), 1);
  EXPECT_EQ(curve.Evaluate(0.25f), 2);
  EXPECT_EQ(curve.Evaluate(0.75f), 1.5f);
  EXPECT_EQ(curve.Evaluate(2), 0);
  const auto fade = Engine::Gradient::Linear(Engine::Color::White(), Engine::Color(1, 1, 1, 0));
  EXPECT_FLOAT_EQ(fade.Evaluate(0.25f).a, 0.75f);
}

}  // namespace
