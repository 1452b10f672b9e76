// Particle emission, simulation and billboards.
#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"

namespace Engine {
namespace {

// A soft white disc, the look of a particle without a sprite. Immutable once made.
const std::shared_ptr<Sprite>& DefaultDot() {
  // Built on the first call and shared by later ones.
  static const std::shared_ptr<Sprite> dot = [] {
    constexpr int SIZE = 32;
    Image image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
      for (int x = 0; x < SIZE; ++x) {
        // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875.
        const float dx = (x + 0.5f) / SIZE * 2 - 1, dy = (y + 0.5f) / SIZE * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Alpha falls linearly from the centre and faster over the outer third: 0.5 at d = 0.5,
        // but 0.2 * 0.6 = 0.12 at d = 0.8. The clamp keeps the corners, where d exceeds 1, clear.
        image.Set(x, y, {1, 1, 1, std::clamp(1.0f - d, 0.0f, 1.0f) * std::min(1.0f, (1.0f - d) * 3.0f)});
      }
    }
    return Sprite::FromTexture(std::make_shared<Texture>(std::move(image), "ParticleDot"));
  }();
  return dot;
}

}  // namespace

// The fixed seed makes each system start with the same random sequence until SetSeed changes it.
ParticleSystem::ParticleSystem() : _random(0x5EED) {}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Must come before Play, since spawning reads the copied level for its maximum.
  ApplyQuality();
  _qualityChanged = QualitySettings::Changed().Connect([self = Ref<ParticleSystem>(this)](int) {
    if (ParticleSystem* system = self.Get()) system->ApplyQuality();
  });
  if (playOnAwake) {
    Clear();
    Play();
  }
}

void ParticleSystem::OnDisable() {
  _qualityChanged.Disconnect();
  Renderer::OnDisable();
}

void ParticleSystem::ApplyQuality() {
  _quality = QualitySettings::Current();
  const auto keep = static_cast<std::size_t>(EffectiveMaxParticles());
  // New particles are appended and removal keeps their order, so the cut takes the youngest.
  if (_particles.size() > keep) _particles.resize(keep);
}

int ParticleSystem::BurstCount(int authored) const {
  return followQuality ? QualitySettings::ScaleCount(authored, _quality) : authored;
}

float ParticleSystem::EffectiveRate() const {
  const float rate = std::max(0.0f, rateOverTime);
  // A looping rate is passed as idle emission, so a level without idle particles brings it to 0; a
  // one-shot effect is only scaled.
  return followQuality ? QualitySettings::ScaleRate(rate, looping, _quality) : rate;
}

int ParticleSystem::EffectiveMaxParticles() const {
  const int most = std::max(0, maxParticles);
  return followQuality ? QualitySettings::ScaleCount(most, _quality) : most;
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

// Resumes a paused effect where it stood, with its cycle time and owed particles kept. It does
// nothing while already playing, and otherwise starts a fresh cycle.
void ParticleSystem::Play() {
  if (_paused) {
    _paused = false;
    return;
  }
  if (_playing) return;
  _playing = true;
  _time = 0;
  _pending = 0;
  _nextBurst = 0;
}

// Without `clear` the living particles carry on, because Simulate moves and ages them before it
// looks at _playing.
void ParticleSystem::Stop(bool clear) {
  _playing = false;
  _paused = false;
  if (clear) Clear();
}

void ParticleSystem::Pause() {
  if (_playing) _paused = true;
}

void ParticleSystem::Clear() { _particles.clear(); }

float ParticleSystem::Pick(const Range& range) {
  // A fixed or reversed range gives min and draws no random number; the distribution needs min not
  // above max.
  if (range.max <= range.min) return range.min;
  return std::uniform_real_distribution<float>(range.min, range.max)(_random);
}

glm::vec3 ParticleSystem::RandomDirection() {
  // Uniform over the spherical cap of half-angle coneAngle around +y.
  const float maxAngle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  const float cosMin = std::cos(maxAngle);
  // Equal slices of height cover equal areas of a sphere, so a uniform y gives evenly spread
  // directions. An angle of 180 draws y from -1 to 1, 60 from 0.5 to 1, and 0 gives straight up.
  const float y = std::uniform_real_distribution<float>(std::min(cosMin, 1.0f), 1.0f)(_random);
  const float phi = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(_random);
  const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {r * std::cos(phi), y, r * std::sin(phi)};
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(_particles.size()) >= EffectiveMaxParticles()) return;
  Particle p;
  const glm::vec3 direction = RandomDirection();
  // The cube root fills the sphere evenly: half the radius holds an eighth of the volume, and a
  // draw of 0.125 gives exactly 0.5. Without it particles would crowd the centre.
  const float radius = shapeRadius > 0 ? shapeRadius * std::cbrt(std::uniform_real_distribution<float>(0, 1)(_random)) : 0;
  glm::vec3 position = direction * radius;
  glm::vec3 velocity = direction * Pick(startSpeed);
  // World particles are converted once here and no longer follow the node; local ones stay in node
  // space until ParticlePosition converts them.
  if (simulationSpace == SimulationSpace::World && GetNode()) {
    position = GetNode()->TransformPoint(position);
    velocity = GetNode()->TransformDirection(velocity);
  }
  p.position = position;
  p.velocity = velocity;
  p.age = 0;
  // The floor keeps Collect from dividing age by a zero lifetime.
  p.lifetime = std::max(1e-3f, Pick(startLifetime));
  p.size = Pick(startSize);
  p.color = startColor;
  _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
  if (_paused || dt <= 0) return;
  // Age and move the living particles first, so new ones start at their origin.
  glm::vec3 fall{0.0f, -gravity * dt, 0.0f};
  // Gravity points down in the world, so it is turned into node space to keep a tilted node's
  // particles falling downward.
  if (simulationSpace == SimulationSpace::Local && GetNode()) fall = GetNode()->InverseTransformDirection(fall);
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity += fall;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_playing) return;

  // `bursts` is public and may be changed at any time, while _nextBurst walks it in time order.
  // The stable sort keeps the order of bursts with equal times.
  if (!std::is_sorted(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; })) {
    std::stable_sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  }
  // A floor above zero, as a cycle of no length would never use up the remaining time.
  const float cycle = std::max(1e-3f, duration);
  float remaining = dt;
  while (remaining > 0 && _playing) {
    // Splits the step at the cycle's end so that both cycles emit: with duration 1, _time 0.75 and
    // dt 0.5 it runs 0.25 to the end and 0.25 into the next.
    const float step = std::min(remaining, cycle - _time);
    const float end = _time + step;
    while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= end) {
      // A burst exactly at `end` fires now, and the advanced index stops it from firing again in
      // the next step. One whose time has already passed is skipped.
      if (bursts[_nextBurst].time >= _time) Emit(BurstCount(bursts[_nextBurst].count));
      ++_nextBurst;
    }
    _pending += EffectiveRate() * step;
    // A hair of slack, so that float sums of the rate still give whole counts on time.
    const int whole = static_cast<int>(_pending + 1e-4f);
    // The fraction carries over: a rate of 10 over 0.25 s owes 2.5, emits 2 and keeps 0.5, so the
    // next such step emits 3.
    _pending = std::max(0.0f, _pending - static_cast<float>(whole));
    Emit(whole);
    _time = end;
    remaining -= step;
    // The small tolerance ends the cycle even if rounding leaves _time just short of it.
    if (_time >= cycle - 1e-6f) {
      if (looping) {
        _time = 0;
        _nextBurst = 0;
      } else {
        _playing = false;
      }
    }
  }
}

glm::vec3 ParticleSystem::ParticlePosition(int index) const {
  // An index out of range throws; a negative one becomes a huge size and throws as well.
  const glm::vec3& p = _particles.at(static_cast<std::size_t>(index)).position;
  return simulationSpace == SimulationSpace::Local && GetNode() ? GetNode()->TransformPoint(p) : p;
}

void ParticleSystem::Collect(DrawList& list) {
  if (_particles.empty()) return;
  const auto& picture = sprite ? sprite : DefaultDot();
  const CameraView& view = list.View();
  const Color tint = MaterialAt(0).GetColor();
  const glm::vec3 scale = GetNode()->LossyScale();
  // Billboards have a single size, so the largest axis scale counts: (1, 3, -2) gives 3. World
  // particles ignore the node's scale.
  const float sizeScale =
      simulationSpace == SimulationSpace::Local ? std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) : 1.0f;
  SDL_Texture* texture = nullptr;
  // Without a texture cache the quads are still added, with a null texture; a cache that gives no
  // entry for the sprite skips the whole draw.
  if (TextureCache* textures = list.Textures()) {
    const auto* entry = textures->ForSprite(*picture, 64, 64);
    if (!entry) return;
    texture = entry->texture;
  }
  for (int i = 0; i < ParticleCount(); ++i) {
    const Particle& p = _particles[static_cast<std::size_t>(i)];
    const float life = p.age / p.lifetime;
    const float half = 0.5f * p.size * sizeOverLifetime.Evaluate(life) * sizeScale;
    if (half <= 0) continue;
    const Color c = p.color * colorOverLifetime.Evaluate(life) * tint;
    const glm::vec3 centre = ParticlePosition(i);
    // Offsets along the camera's right and up axes turn the quad towards the viewer whatever the
    // node's rotation.
    const glm::vec3 r = view.right * half, u = view.up * half;
    list.AddQuad(list.Project(centre - r - u, c, {0, 1}), list.Project(centre + r - u, c, {1, 1}),
                 list.Project(centre + r + u, c, {1, 0}), list.Project(centre - r + u, c, {0, 0}), texture,
                 sortingOrder, CullMode::Off);
  }
}

}  // namespace Engine
