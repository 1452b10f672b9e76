// MoveUIBackground: the start step, the per-frame drift and the fade around each reset.
#include "Corvane/Runtime/UI/MoveUIBackground.h"

#include <exception>

#include <glm/geometric.hpp>

#include "Corvane/Runtime/Utils/Random.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTweens.h"

namespace Corvane::Runtime::UI {
namespace {

// Uniform inside the unit circle: points of the enclosing square are drawn until one lands inside.
glm::vec2 RandomInsideUnitCircle() {
  // The circle covers about 79% of the square, so a point takes about 1.27 draws on average.
  for (;;) {
    const glm::vec2 point{Utils::Random::Value() * 2 - 1, Utils::Random::Value() * 2 - 1};
    // Corner points are rejected because they would make diagonal directions more likely.
    if (glm::dot(point, point) <= 1) return point;
  }
}

}  // namespace

glm::vec2 MoveUIBackground::DirectionFrom(glm::vec2 point) {
  const float length = glm::length(point);
  // The threshold keeps a near-zero length out of the division. For example, (3, 4) has length 5
  // and gives (0.6, 0.8).
  return length > MIN_DIRECTION ? point / length : glm::vec2(0);
}

void MoveUIBackground::SetNewRandomTarget() { m_direction = DirectionFrom(RandomInsideUnitCircle()); }

void MoveUIBackground::Start() {
  try {
    Engine::UI::RectTransform* rect = background.Get();
    if (!rect) {
      Engine::Debug::LogError("Background RectTransform is not assigned.", this);
      return;
    }
    if (!bgImage) bgImage = rect->GetNode()->GetComponent<Engine::UI::Graphic>();
    Engine::UI::Graphic* image = bgImage.Get();
    // Read before any fade has touched the picture, as this is the alpha each fade-in returns to.
    // It replaces a value set beforehand, with 1 when there is no graphic.
    targetAlpha = image ? image->Color().a : 1.0f;
    m_startPosition = rect->AnchoredPosition();
    SetNewRandomTarget();
    // Set last, so a missing background or an exception above leaves Update idle.
    _started = true;
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void MoveUIBackground::Update() {
  Engine::UI::RectTransform* rect = background.Get();
  if (!_started || !rect) return;
  // Scaled by frame time, so speed doesn't depend on frame rate. At 25 units per second, a range
  // of 4000 is passed after about 160 s.
  const glm::vec2 position = rect->AnchoredPosition() + m_direction * moveSpeed * Engine::Time::DeltaTime();
  rect->SetAnchoredPosition(position);
  // The drift goes on during the fade-out, so the position stays out of range and _resetting must
  // hold back further resets.
  if (glm::distance(position, m_startPosition) > moveRange && !_resetting) ResetPosition();
}

void MoveUIBackground::ResetPosition() {
  _resetting = true;
  ++_resetCount;
  Engine::UI::Graphic* image = bgImage.Get();
  // With nothing to fade, the jump back happens at once, within the same Update.
  if (!image) {
    FinishReset();
    return;
  }
  // On kill too, so that a fade someone else ends never leaves the reset half done.
  Engine::UI::TweenFade(image, 0, RESET_FADE).OnKill([self = Engine::Ref<MoveUIBackground>(this)] {
    if (MoveUIBackground* mover = self.Get()) mover->FinishReset();
  });
}

void MoveUIBackground::FinishReset() {
  _resetting = false;
  // The jump comes before the fade-in starts, while a faded-out picture is still invisible. The
  // direction is kept, so the next excursion follows the same path.
  if (Engine::UI::RectTransform* rect = background.Get()) rect->SetAnchoredPosition(m_startPosition);
  if (Engine::UI::Graphic* image = bgImage.Get()) Engine::UI::TweenFade(image, targetAlpha, RESET_FADE);
}

}  // namespace Corvane::Runtime::UI
