// ParticleSystem: a small particle effect: particles emitted at a rate and in bursts from a
// sphere or cone around the node, each with its own lifetime, speed, size and colour, shrinking or
// fading over its life, drawn as camera-facing sprites. Bursts, the rate and the maximum follow the
// quality level's particle budget; a looping rate is idle emission, which low levels switch off.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/Keyframes.h"
#include "Engine/Render/QualitySettings.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

class Sprite;

enum class SimulationSpace { Local, World };

class ParticleSystem : public Renderer {
 public:
  struct Range {
    float min;
    float max;
  };
  struct Burst {
    float time;  // seconds into each cycle
    int count;
  };

  float duration = 1;  // length of one emission cycle
  bool looping = true;
  bool playOnAwake = true;  // starts whenever the component is enabled
  Range startLifetime{1, 1};
  Range startSpeed{2, 2};
  Range startSize{0.2f, 0.2f};
  Color startColor = Color::White();
  float gravity = 0;  // downward acceleration, world units per second squared
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  float shapeRadius = 0;  // particles start anywhere within this sphere
  float coneAngle = 180;  // degrees around the node's up (+y) axis; 180 sends them every way
  Curve sizeOverLifetime{1.0f};
  Gradient colorOverLifetime{Color::White()};
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  std::shared_ptr<Sprite> sprite;  // null: a soft round dot
  // Off: the authored counts at every quality level.
  bool followQuality = true;

  ParticleSystem();

  void Play();
  // Stops emitting; with `clear` the living particles go too.
  void Stop(bool clear = false);
  void Pause();
  void Clear();
  // Emits `count` particles at once (they count against the maximum); not scaled by the budget.
  void Emit(int count);
  bool IsPlaying() const { return _playing; }
  bool IsPaused() const { return _paused; }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  // What the quality level lets through now: a burst's count, the rate, the maximum.
  int BurstCount(int authored) const;
  float EffectiveRate() const;
  int EffectiveMaxParticles() const;
  // Advances the effect by dt seconds (what Update does with the frame's time).
  void Simulate(float dt);
  void SetSeed(std::uint32_t seed) { _random.seed(seed); }
  // Position of particle i in world space.
  glm::vec3 ParticlePosition(int index) const;

  void Collect(DrawList& list) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    glm::vec3 position;  // in the simulation space
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    Color color;
  };
  float Pick(const Range& range);
  glm::vec3 RandomDirection();
  void Spawn();
  // The level's budget, again: living particles over the new maximum go.
  void ApplyQuality();

  std::vector<Particle> _particles;
  std::mt19937 _random;
  bool _playing = false;
  bool _paused = false;
  float _time = 0;     // within the current cycle
  float _pending = 0;  // fractional particles owed by the rate
  std::size_t _nextBurst = 0;
  QualityLevel _quality;
  ScopedConnection _qualityChanged;
};

}  // namespace Engine
