// UiParticles: sprite particles drawn in a UI rect (confetti, fireworks, sparkles): bursts and steady
// emission from areas of the rect, with speed, gravity, drag, spin, a paper-like flip, growth and fade.
// Runs on game time while the element is active. Counts follow the quality level's particle budget, and
// steady emission (the rate) is idle emission, which low levels switch off.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Render/QualitySettings.h"
#include "Engine/UI/Graphic.h"

namespace TolpaArrow {

class UiParticles : public Engine::UI::Graphic {
 public:
  struct Range {
    float min = 0;
    float max = 0;
  };
  struct Shape {
    std::string sprite;
    glm::vec2 aspect{1, 1};  // width and height as shares of the particle's size
  };
  struct Emitter {
    std::vector<Shape> shapes;      // one picked per particle
    std::vector<glm::vec4> colors;  // one picked per particle; white when empty
    // Start positions, as shares of the rect from its lower-left corner.
    glm::vec2 areaMin{0.5f};
    glm::vec2 areaMax{0.5f};
    Range direction{0, 360};  // degrees clockwise from straight up
    Range speed{};            // local units per second
    Range lifetime{1, 1};     // seconds
    Range size{32, 32};       // local units
    Range spin{};             // degrees per second, either way
    Range flip{};             // turns per second of the paper-like flip (the width follows its cosine)
    float gravity = 0;        // local units per second squared, downwards
    float drag = 0;           // share of the speed lost per second
    float endScale = 1;       // size at the end of life, as a share of the start size
    float fadeFrom = 1;       // share of the life after which the particle fades out
    int burstOnEnable = 0;    // particles at once when the element becomes active
    float rate = 0;           // particles per second while active
    float burstInterval = 0;  // above 0: a burst of burstCount every interval, the first one at once
    int burstCount = 0;
    bool burstFromOnePoint = false;  // each burst starts at one random point of the area
    bool withPrevious = false;       // bursts together with the emitter before it, from its point
  };

  std::vector<Emitter> emitters;
  int maxParticles = 800;
  // Off: the authored counts at every quality level.
  bool followQuality = true;

  void SetSeed(std::uint32_t seed) { _random.seed(seed); }
  // `count` particles of emitter `index` from random points of its area.
  void Emit(std::size_t index, int count);
  void Clear() { _particles.clear(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  // What the quality level lets through now: a burst's count, a rate, the maximum.
  int BurstCount(int authored) const;
  float EffectiveRate(float authored) const;
  int EffectiveMaxParticles() const;
  // Advances every particle and emitter by `dt` game seconds (what each frame does).
  void Simulate(float dt);

  void Populate(Engine::UI::DrawList& list, const Engine::UI::DrawContext& context) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    std::size_t emitter;  // indexes into emitters and its shapes
    std::size_t shape;
    glm::vec2 position;  // local units
    glm::vec2 velocity;
    glm::vec4 color;
    float age;
    float lifetime;
    float size;
    float angle;  // degrees
    float spin;
    float flipPhase;
    float flipRate;
  };
  struct EmitterClock {
    float owed = 0;       // fractional particles owed by the rate
    float untilBurst = 0;
  };

  float Pick(const Range& range);
  glm::vec2 PointIn(const Emitter& emitter);
  void Burst(std::size_t index);
  void Spawn(std::size_t index, glm::vec2 at);
  // The level's budget, again: living particles over the new maximum go.
  void ApplyQuality();

  std::vector<Particle> _particles;
  std::vector<EmitterClock> _clocks;
  std::mt19937 _random{12345};
  Engine::QualityLevel _quality;
  Engine::ScopedConnection _qualityChanged;
};

}  // namespace TolpaArrow
