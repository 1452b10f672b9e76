// UiParticles: emission, the simulation step and the turned, flipped sprite quads.
#include "TolpaArrow/Runtime/UISystem/Gameplay/UiParticles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransform.h"

namespace TolpaArrow {

// Simulates and draws the sprites of one UI element. Spawn rolls a particle's random values once
// and stores the index of its emitter, so later edits to that emitter's gravity, drag, scale or
// fade also act on particles in flight. Each frame Simulate moves the particles, removes the
// expired ones and then emits by rate and by burst timer; Populate turns the survivors into quads.
// With followQuality on, counts, rates and the cap are scaled by the quality level kept in
// _quality.
float UiParticles::Pick(const Range& range) {
  if (range.max <= range.min) return range.min;
  return std::uniform_real_distribution<float>(range.min, range.max)(_random);
}

// Shares are not clamped to 0..1: a y share of 1.06 in a rect 1000 high starts a particle 60 units
// above its top.
glm::vec2 UiParticles::PointIn(const Emitter& emitter) {
  const Engine::UI::RectTransform* rect = GetRectTransform();
  const Engine::Rect area = rect ? rect->GetRect() : Engine::Rect();
  const glm::vec2 share(Pick({emitter.areaMin.x, emitter.areaMax.x}), Pick({emitter.areaMin.y, emitter.areaMax.y}));
  return glm::vec2(area.x, area.y) + share * glm::vec2(area.width, area.height);
}

void UiParticles::Spawn(std::size_t index, glm::vec2 at) {
  const Emitter& emitter = emitters[index];
  // At the cap new particles are dropped and the old ones stay, so a burst can come out short. The
  // empty check also keeps size() - 1 below from wrapping around.
  if (emitter.shapes.empty() || static_cast<int>(_particles.size()) >= EffectiveMaxParticles()) return;
  Particle particle{};
  particle.emitter = index;
  particle.shape = std::uniform_int_distribution<std::size_t>(0, emitter.shapes.size() - 1)(_random);
  particle.position = at;
  const float heading = glm::radians(Pick(emitter.direction));
  // Sine gives x and cosine y because headings run clockwise from up: 90 degrees is (1, 0), to the
  // right.
  particle.velocity = glm::vec2(std::sin(heading), std::cos(heading)) * Pick(emitter.speed);
  particle.color = emitter.colors.empty()
                       ? glm::vec4(1)
                       : emitter.colors[std::uniform_int_distribution<std::size_t>(0, emitter.colors.size() - 1)(_random)];
  // The floor keeps Populate's age / lifetime from dividing by zero.
  particle.lifetime = std::max(0.01f, Pick(emitter.lifetime));
  particle.size = Pick(emitter.size);
  particle.angle = Pick({0, 360});
  particle.spin = Pick(emitter.spin) * (Pick({0, 1}) < 0.5f ? -1.0f : 1.0f);
  particle.flipPhase = Pick({0, glm::two_pi<float>()});
  // Turns become radians. A flip range of zero stays exactly 0, which Populate tests to keep the
  // full width.
  particle.flipRate = Pick(emitter.flip) * glm::two_pi<float>();
  _particles.push_back(particle);
}

void UiParticles::Emit(std::size_t index, int count) {
  if (index >= emitters.size()) return;
  for (int i = 0; i < count; ++i) Spawn(index, PointIn(emitters[index]));
}

// Covers the emitter at index and the unbroken run of withPrevious emitters after it: for ring,
// sparks, sparkles, a burst at 0 spawns 0 and 1. The leading emitter alone decides whether the
// point is shared.
void UiParticles::Burst(std::size_t index) {
  const Emitter& first = emitters[index];
  const glm::vec2 point = PointIn(first);
  for (std::size_t j = index; j < emitters.size() && (j == index || emitters[j].withPrevious); ++j) {
    for (int i = 0, count = BurstCount(emitters[j].burstCount); i < count; ++i) {
      Spawn(j, first.burstFromOnePoint ? point : PointIn(emitters[j]));
    }
  }
}

void UiParticles::OnEnable() {
  // Comes first because the BurstCount calls below scale by the _quality it stores.
  ApplyQuality();
  _qualityChanged = Engine::QualitySettings::Changed().Connect([self = Engine::Ref<UiParticles>(this)](int) {
    if (UiParticles* particles = self.Get()) particles->ApplyQuality();
  });
  _particles.clear();
  // Fresh clocks have untilBurst at 0, so the first Simulate fires the interval bursts at once.
  _clocks.assign(emitters.size(), EmitterClock{});
  for (std::size_t i = 0; i < emitters.size(); ++i) Emit(i, BurstCount(emitters[i].burstOnEnable));
}

void UiParticles::OnDisable() { _qualityChanged.Disconnect(); }

void UiParticles::ApplyQuality() {
  _quality = Engine::QualitySettings::Current();
  const auto keep = static_cast<std::size_t>(EffectiveMaxParticles());
  // Spawn appends, so cutting the tail drops the newest particles.
  if (_particles.size() > keep) _particles.resize(keep);
}

int UiParticles::BurstCount(int authored) const {
  return followQuality ? Engine::QualitySettings::ScaleCount(authored, _quality) : authored;
}

float UiParticles::EffectiveRate(float authored) const {
  return followQuality ? Engine::QualitySettings::ScaleRate(authored, true, _quality) : authored;
}

int UiParticles::EffectiveMaxParticles() const {
  const int most = std::max(0, maxParticles);
  return followQuality ? Engine::QualitySettings::ScaleCount(most, _quality) : most;
}

void UiParticles::Update() { Simulate(Engine::Time::DeltaTime()); }

void UiParticles::Simulate(float dt) {
  // The emitter list is public and may change between frames; the clocks must match it before they
  // are indexed below.
  if (_clocks.size() != emitters.size()) _clocks.resize(emitters.size());
  for (Particle& p : _particles) {
    if (p.emitter >= emitters.size()) {
      p.age = p.lifetime;  // its emitter is gone
      continue;
    }
    const Emitter& emitter = emitters[p.emitter];
    p.age += dt;
    p.velocity.y -= emitter.gravity * dt;
    // Without the floor a long frame would reverse the motion: drag 1.8 over 0.6 s gives 1 - 1.08
    // = -0.08.
    p.velocity *= std::max(0.0f, 1 - emitter.drag * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    p.flipPhase += p.flipRate * dt;
  }
  // Done before emission, so that expired particles make room under the cap for this step's new
  // ones.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  for (std::size_t i = 0; i < emitters.size(); ++i) {
    const Emitter& emitter = emitters[i];
    EmitterClock& clock = _clocks[i];
    if (const float rate = EffectiveRate(emitter.rate); rate > 0) {
      // The fraction carries over: rate 8 at 0.05 s per frame owes 0.4, 0.8, then 1.2, which emits
      // one and keeps 0.2.
      clock.owed += rate * dt;
      const int due = static_cast<int>(clock.owed);
      clock.owed -= static_cast<float>(due);
      Emit(i, due);
    }
    if (emitter.burstInterval > 0 && !emitter.withPrevious) {
      clock.untilBurst -= dt;
      if (clock.untilBurst <= 0) {
        Burst(i);
        // Adding the interval keeps the overshoot: a burst 0.02 s late with interval 0.45 waits
        // 0.43 s for the next.
        clock.untilBurst += emitter.burstInterval;
      }
    }
  }
}

void UiParticles::Populate(Engine::UI::DrawList& list, const Engine::UI::DrawContext& context) const {
  const glm::vec4 tint = DrawColor(context.alpha);
  // Lower left, upper left, upper right, lower right, with v upwards; corners below must keep this
  // order.
  static const std::array<glm::vec2, 4> UVS = {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)};
  for (const Particle& p : _particles) {
    if (p.emitter >= emitters.size() || p.shape >= emitters[p.emitter].shapes.size()) continue;
    const Emitter& emitter = emitters[p.emitter];
    const Shape& shape = emitter.shapes[p.shape];
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float alpha = 1;
    // With fadeFrom 0.35, a life of 0.675 gives 1 - 0.325 / 0.65 = 0.5. The fadeFrom < 1 test
    // avoids a zero divisor.
    if (emitter.fadeFrom < 1 && life > emitter.fadeFrom) alpha = 1 - (life - emitter.fadeFrom) / (1 - emitter.fadeFrom);
    const float size = p.size * (1 + (emitter.endScale - 1) * life);
    // The flip narrows the piece as paper turning edge-on would; pieces without one keep their width.
    const float width = p.flipRate != 0 ? std::abs(std::cos(p.flipPhase)) : 1.0f;
    const glm::vec2 half = shape.aspect * size * 0.5f * glm::vec2(width, 1);
    const float turn = glm::radians(p.angle);
    const glm::vec2 right = glm::vec2(std::cos(turn), std::sin(turn)) * half.x;
    const glm::vec2 up = glm::vec2(-std::sin(turn), std::cos(turn)) * half.y;
    const std::array<glm::vec2, 4> corners = {p.position - right - up, p.position - right + up, p.position + right + up,
                                              p.position + right - up};
    glm::vec4 color = tint * p.color;
    color.a *= alpha;
    AddQuad(list, context, corners, UVS, shape.sprite, shape.aspect * size, color);
  }
}

}  // namespace TolpaArrow
