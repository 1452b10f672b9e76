// Cell marker animations.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"

#include "Engine/Core/Node.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tweens.h"

namespace TolpaArrow {
namespace {

// Animates a cell's dot through its colour and scale. Each animation fetches the dot through
// ShownDot, which switches the renderer on, so a dot hidden by HideUntilAnimated appears with its
// first animation. A tile without a dot ignores these calls.
const Engine::Color APPEAR_COLOR{127.0f / 255.0f, 1.0f, 212.0f / 255.0f, 1.0f};
const Engine::Color DISAPPEAR_COLOR{0.0f, 1.0f, 1.0f, 1.0f};

Engine::Tween TweenDotColor(Engine::SpriteRenderer* dot, const Engine::Color& end, float seconds) {
  return Engine::Tweens::To(
      dot, [](Engine::SpriteRenderer& r) { return r.color.ToVec4(); },
      [](Engine::SpriteRenderer& r, const glm::vec4& v) { r.color = Engine::Color::FromVec4(v); }, end.ToVec4(), seconds);
}

}  // namespace

Engine::SpriteRenderer* BoardTile::ShownDot() {
  Engine::SpriteRenderer* dot = dotSpriteRenderer.Get();
  if (dot) dot->SetEnabled(true);
  return dot;
}

void BoardTile::HideUntilAnimated() {
  if (Engine::SpriteRenderer* dot = dotSpriteRenderer.Get()) dot->SetEnabled(false);
}

void BoardTile::Pulse(const Engine::Color& peak, float peakScale, float endScale, float seconds) {
  Engine::SpriteRenderer* dot = ShownDot();
  if (!dot) return;
  Engine::Node* dotNode = dot->GetNode();
  // Appended colour tweens run one after the other, and the inserted scale tweens share their time
  // windows. For Appear the scale goes from its current value to 0.6913 * 1.2 = 0.82956 at 0.16 s,
  // then to 0.6913 at 0.32 s. The link ties the sequence to the dot's node.
  Engine::Tweens::NewSequence()
      .Append(TweenDotColor(dot, peak, seconds))
      .Append(TweenDotColor(dot, Engine::Color::White(), seconds))
      .Insert(0, Engine::TweenScale(dotNode, glm::vec3(peakScale), seconds))
      .Insert(seconds, Engine::TweenScale(dotNode, glm::vec3(endScale), seconds))
      .SetLink(Engine::Ref<Engine::Object>(dotNode));
}

void BoardTile::Appear() { Pulse(APPEAR_COLOR, DOT_SCALE * 1.2f, DOT_SCALE, PULSE_SECONDS); }

void BoardTile::Disappear() { Pulse(DISAPPEAR_COLOR, DOT_SCALE * 1.4f, 0.0f, POP_SECONDS); }

void BoardTile::Highlight(const Engine::Color& color) {
  // The colour stays until another animation changes it. Scale is untouched, so a dot shrunk to
  // zero by Disappear remains invisible.
  if (Engine::SpriteRenderer* dot = ShownDot()) TweenDotColor(dot, color, PULSE_SECONDS);
}

void BoardTile::StopHighlight() {
  if (Engine::SpriteRenderer* dot = ShownDot()) TweenDotColor(dot, Engine::Color::White(), PULSE_SECONDS);
}

void BoardTile::EnableTileCollider(bool enable, Cell gridPosition) {
  if (Engine::BoxCollider* collider = tileCollider.Get()) collider->SetEnabled(enable);
  // A laid-out cell is found by the editor's pointer ray, which looks at the default layers only.
  GetNode()->SetLayer(enable ? Engine::LayerMask::DEFAULT : Engine::LayerMask::IGNORE_RAYCAST);
  // Written when disabling too, so the caller's cell replaces the old one either way.
  GridPosition = gridPosition;
}

}  // namespace TolpaArrow
