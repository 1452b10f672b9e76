// How a piece draws itself: the parts of the creature, its colour, highlight, indicator line, idle
// animation, leg orientation and the legs hidden at the lowest quality level.
#include <string>

#include "Corvane/Runtime/Utils/Random.h"
#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/QualitySettings.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBody.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/ArrowPath.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureAnimator.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/TolpaHead.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"

namespace TolpaArrow {
namespace {

using Corvane::Runtime::Utils::Random;

// Assembles a piece from its prefabs and keeps its look up to date. BuildBodyVisual drives the
// work: it clears the old parts, hangs new ones under the piece and its cells, shapes the body
// from the corner cells, and then colours everything. Later calls recolour, highlight, turn or
// hide those same parts through the stored references, and a part that was not made is skipped.
// Colouring uses shared palette materials, while highlighting swaps in one material instance kept
// by the piece.
constexpr float HIGHLIGHT_TWEEN_SECONDS = 0.5f;
const glm::vec3 PART_OFFSET{0, Arrow::PART_HEIGHT, 0};
const glm::vec3 UP{0, 1, 0};

// The level database's colours; none while the database asset is missing.
int PaletteSize() {
  const Database* database = GameplayDatabase::Find(true);
  return database ? database->ColorMaterialCount() : 0;
}

std::shared_ptr<Engine::Material> PaletteMaterial(int index) {
  const Database* database = GameplayDatabase::Find(true);
  return database ? database->ColorMaterial(index) : nullptr;
}

// Gives one renderer per part, so in a part with several sprites just the first one found takes
// the piece's material.
Engine::Renderer* FirstRenderer(Engine::Node* part) {
  return part ? part->GetComponentInChildren<Engine::Renderer>(true) : nullptr;
}

Engine::Tween TweenHighlight(Engine::Object* owner, const std::shared_ptr<Engine::Material>& material,
                             const Engine::Color& end) {
  // Starts from the highlight the material has now, so a fade that begins halfway through another
  // does not jump. The setter holds the material by shared pointer, which keeps it alive while the
  // tween runs.
  const glm::vec4 from = material->GetColor(TolpaBodyShader::COLOR_HIGHLIGHT, Engine::Color::Clear()).ToVec4();
  return Engine::Tweens::Value<glm::vec4>(Engine::Ref<Engine::Object>(owner), from, end.ToVec4(), HIGHLIGHT_TWEEN_SECONDS,
                                          [material](const glm::vec4& v) {
                                            material->SetColor(TolpaBodyShader::COLOR_HIGHLIGHT, Engine::Color::FromVec4(v));
                                          });
}

}  // namespace

CreatureAnimator* Arrow::HeadAnimator() const {
  return _head ? _head->GetComponentInChildren<CreatureAnimator>(true) : nullptr;
}

void Arrow::LookAlong(Engine::Node* node, const glm::vec3& localDirection) const {
  if (!node) return;
  const glm::vec3 world = WorldDirection(localDirection);
  // A zero direction has no facing, so the node keeps the rotation it had.
  if (glm::dot(world, world) < 1e-12f) return;
  node->SetRotation(glm::quatLookAtLH(world, UP));
}

void Arrow::LookAtNode(Engine::Node* node, const Engine::Node* target) const {
  if (node && target) node->LookAt(target->Position(), UP);
}

void Arrow::DestroyParts() {
  // The raw pointers are collected before the first destroy, so no part may be nested under
  // another; the prefabs hang them under cells instead.
  for (Engine::Node* part : {_head.Get(), _tail.Get(), _frontLeg.Get(), _backLeg.Get()}) {
    if (part) Engine::DestroyImmediate(part);
  }
  if (TolpaBody* body = _body.Get()) Engine::DestroyImmediate(body->GetNode());
  _head = _tail = _frontLeg = _backLeg = nullptr;
  _body = nullptr;
  _headParticleSystem = nullptr;
  _indicatorLine = nullptr;
  _indicatorLineRenderer = nullptr;
}

// The order matters: old parts go first, the body gets its cells before SpawnLegs asks it for a
// closest point, and the colour comes after the legs so that they receive it too.
void Arrow::BuildBodyVisual() {
  DestroyParts();
  if (bodyPrefab) {
    Engine::Node* body = bodyPrefab(GetNode());
    body->SetLocalPosition(PART_OFFSET);
    _body = body->GetComponent<TolpaBody>();
  }
  // Board y becomes local z, so Dx = 0, Dy = -1 gives (0, 0, -1). A zero direction falls back to
  // +Z, since normalising it would divide by zero.
  glm::vec3 d{static_cast<float>(_arrowData->Dx), 0, static_cast<float>(_arrowData->Dy)};
  d = glm::dot(d, d) <= 0.0001f ? glm::vec3(0, 0, 1) : glm::normalize(d);

  if (Engine::Node* headCell = _startPos.Get(); headCell && headPrefab) {
    Engine::Node* head = headPrefab(headCell);
    head->SetLocalPosition(PART_OFFSET);
    LookAlong(head, d);
    _head = head;
    _headParticleSystem = head->GetComponentInChildren<Engine::ParticleSystem>(true);
    // The effect stays switched off until something activates its node.
    if (Engine::ParticleSystem* particles = _headParticleSystem.Get()) particles->GetNode()->SetActive(false);
    if (auto* marker = head->GetComponent<TolpaHead>()) {
      _indicatorLine = marker->indicatorLine;
      if (Engine::Node* line = _indicatorLine.Get()) {
        _indicatorLineRenderer = line->GetComponentInChildren<Engine::SpriteRenderer>(true);
      }
    }
  }
  if (Engine::Node* tailCell = _endPos.Get(); tailCell && tailPrefab) {
    Engine::Node* tail = tailPrefab(tailCell);
    tail->SetLocalPosition(PART_OFFSET);
    // The identity rotation (w comes first) gives TurnTailToBody a known starting pose.
    tail->SetLocalRotation(glm::quat(1, 0, 0, 0));
    _tail = tail;
    TurnTailToBody();
  }
  BuildBody();
  SpawnLegs();

  const int colors = PaletteSize();
  if (colors > 0) {  // an empty palette leaves the parts as the templates made them
    const int fixed = _arrowData->fixedColor;
    // With 5 colours, fixedColor 2 is used as it is, while -1 or 5 leads to a random pick.
    SetColor(fixed >= 0 && fixed < colors ? fixed : Random::Range(0, colors));
  }

  // Drops the timer of an earlier build, so a rebuilt piece does not get two idle starts. The
  // random delay lets pieces built together begin at different moments.
  _headAnimationCancellationTokenSource.Cancel();
  Engine::Ref<Arrow> self(this);
  _headAnimationCancellationTokenSource = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self] {
        // The piece may be gone when the timer fires, hence the weak reference. The animator is
        // looked up only now, so a head replaced in the meantime is still found.
        Arrow* arrow = self.Get();
        CreatureAnimator* animator = arrow ? arrow->HeadAnimator() : nullptr;
        if (!animator) return;
        std::string state = CreatureAnimator::HEAD_IDLE;
        if (Random::Value() < 0.5f) state += CreatureAnimator::VARIANT_SUFFIX;
        animator->Play(state);
      },
      Random::Value());

  // Applies the current level to the new legs at once; the subscription reports only later
  // changes.
  ShowLegsForQuality();
  _qualityChanged = Engine::QualitySettings::Changed().Connect([self](int) {
    if (Arrow* arrow = self.Get()) arrow->ShowLegsForQuality();
  });
}

void Arrow::ShowLegsForQuality() {
  const bool show = Engine::QualitySettings::GetQualityLevel() != 0;
  for (Engine::Node* leg : {_frontLeg.Get(), _backLeg.Get()}) {
    // Legs are deactivated, not destroyed, so raising the quality brings them back without a
    // rebuild.
    if (leg) leg->SetActive(show);
  }
}

std::vector<Cell> Arrow::GetSimplifiedBodyPositions() const {
  std::vector<Cell> cells;
  cells.reserve(_positions.size());
  // Truncation expects nodes on whole coordinates: 2.0 gives cell 2, but 1.999 gives 1. Each entry
  // of _positions must still be alive, as it is dereferenced unchecked.
  for (const auto& node : _positions) cells.push_back(ArrowPath::TruncateToCell(node->LocalPosition()));
  return ArrowPath::SimplifiedPositions(cells);
}

bool Arrow::IsCornerPosition(int index) const {
  if (index < 0 || index >= static_cast<int>(_positions.size())) return false;
  const Cell cell = ArrowPath::TruncateToCell(_positions[static_cast<std::size_t>(index)]->LocalPosition());
  const auto simplified = GetSimplifiedBodyPositions();
  // Matches by cell value, not by index. For (0,0), (0,1), (1,1) index 1 is found at place 1 of 3
  // and is a corner; if the third cell were (0,2), the middle cell would not be in the list at
  // all.
  const auto it = std::find(simplified.begin(), simplified.end(), cell);
  if (it == simplified.end()) return false;
  const auto at = it - simplified.begin();
  // The first and last entries are the head and tail, which are not corners.
  return at > 0 && at < static_cast<std::ptrdiff_t>(simplified.size()) - 1;
}

void Arrow::SpawnLegs() {
  // The back leg stands on the second cell, so a shorter piece gets no legs.
  if (_positions.size() < 2) return;
  glm::vec3 d{static_cast<float>(_arrowData->Dx), 0, static_cast<float>(_arrowData->Dy)};
  d = glm::dot(d, d) <= 0.0001f ? glm::vec3(0, 0, 1) : glm::normalize(d);
  if (frontLegPrefab) {
    Engine::Node* leg = frontLegPrefab(_startPos.Get());
    leg->SetLocalPosition(PART_OFFSET);
    LookAlong(leg, d);
    _frontLeg = leg;
  }
  if (backLegPrefab) {
    Engine::Node* cell = _positions[1].Get();
    Engine::Node* leg = backLegPrefab(cell);
    // Without a body the cell's own position and +Z stand in, so the leg can still be placed.
    const auto [point, tangent] = _body ? _body->FindClosestPoint(cell->LocalPosition())
                                        : std::pair<glm::vec3, glm::vec3>{cell->LocalPosition(), glm::vec3(0, 0, 1)};
    if (IsCornerPosition(1) && _positions.size() > 2) {
      // On a corner the leg moves from the cell's centre to the nearest body point and faces
      // against the tangent there. That point is in the piece's space, so it is converted to world
      // space before being set on a leg parented to a cell.
      leg->SetPosition(GetNode()->TransformPoint(point + PART_OFFSET));
      LookAlong(leg, -tangent);
    } else {
      leg->SetLocalPosition(PART_OFFSET);
      LookAtNode(leg, _startPos.Get());
    }
    _backLeg = leg;
    // Both values are relative to the leg's parent cell, so ResetBackLegPose restores the right
    // pose only while the leg hangs under that cell.
    _cachedBackLegInitialLocalPos = leg->LocalPosition();
    _cachedBackLegInitialLocalRot = leg->LocalEulerAngles();
  }
}

// Needed after UpdateLegRotations, which centres the back leg on its cell and so loses a corner
// placement.
void Arrow::ResetBackLegPose() {
  if (Engine::Node* leg = _backLeg.Get()) {
    leg->SetLocalPosition(_cachedBackLegInitialLocalPos);
    leg->SetLocalEulerAngles(_cachedBackLegInitialLocalRot);
  }
}

// Works from the cell each leg is parented to now, so any reparenting must come first. A leg faces
// the cell one index nearer the head; a leg whose parent is not in _positions is left alone.
void Arrow::UpdateLegRotations() {
  const auto cellIndexOf = [&](const Engine::Node* node) -> int {
    for (std::size_t i = 0; i < _positions.size(); ++i) {
      if (_positions[i].Get() == node) return static_cast<int>(i);
    }
    return -1;
  };
  const auto lookTowardsPrevious = [&](Engine::Node* leg, int a) {
    const glm::vec3 from = _positions[static_cast<std::size_t>(a)]->Position();
    const glm::vec3 to = _positions[static_cast<std::size_t>(a - 1)]->Position();
    // Two cells at the same spot give no direction, and normalising a zero vector would put NaN
    // into the rotation.
    if (glm::length(to - from) > 1e-6f) leg->SetRotation(glm::quatLookAtLH(glm::normalize(to - from), UP));
  };
  if (Engine::Node* leg = _frontLeg.Get()) {
    const int a = cellIndexOf(leg->Parent());
    if (a > 0) {
      lookTowardsPrevious(leg, a);
    } else if (a == 0) {
      // The first cell has none before it, so the front leg follows the piece's own direction
      // there.
      const glm::vec3 d = glm::dot(_direction, _direction) > 0.0001f ? glm::normalize(_direction) : glm::vec3(0, 0, 1);
      LookAlong(leg, d);
    }
  }
  if (Engine::Node* leg = _backLeg.Get()) {
    const int a = cellIndexOf(leg->Parent());
    if (a > 0) {
      lookTowardsPrevious(leg, a);
      leg->SetLocalPosition(PART_OFFSET);
    }
  }
}

void Arrow::PlayLegs(const char* state) {
  for (Engine::Node* leg : {_frontLeg.Get(), _backLeg.Get()}) {
    if (!leg) continue;
    if (auto* animator = leg->GetComponentInChildren<CreatureAnimator>(true)) animator->Play(state);
  }
}

void Arrow::BuildBody() {
  if (TolpaBody* body = _body.Get()) body->BuildBody(GetSimplifiedBodyPositions());
}

void Arrow::SetColor(int materialIndex) {
  auto material = PaletteMaterial(materialIndex);
  if (!material) return;  // outside the colour list: never applied
  // Highlight reads this index for its base colour, so it changes only once a material has been
  // found.
  colorIndex = materialIndex;
  if (TolpaBody* body = _body.Get()) body->SetColor(material);
  for (Engine::Node* part : {_head.Get(), _tail.Get(), _frontLeg.Get(), _backLeg.Get()}) {
    if (Engine::Renderer* renderer = FirstRenderer(part)) renderer->SetSharedMaterial(material);
  }
}

void Arrow::ApplyColorSelection(int fixedColorIndexOrMinusOne) {
  // Stored before any check, so the next BuildBodyVisual sees it. With 6 colours, 7 is stored but
  // leaves the present colour as it is.
  _arrowData->fixedColor = fixedColorIndexOrMinusOne;
  const int colors = PaletteSize();
  if (fixedColorIndexOrMinusOne == -1) {
    if (colors > 0) SetColor(Random::Range(0, colors));
    return;
  }
  if (fixedColorIndexOrMinusOne < 0 || fixedColorIndexOrMinusOne >= colors) return;
  SetColor(fixedColorIndexOrMinusOne);
}

void Arrow::Highlight(const Engine::Color& color, float frequency) {
  auto* bodyRenderer = _body ? _body->GetComponent<Engine::MeshRenderer>() : nullptr;
  // The instance is made once from the body's renderer and reused by later highlights. With
  // neither an instance nor a body renderer, nothing is changed.
  if (!instancedMaterial) {
    if (!bodyRenderer) return;
    instancedMaterial = bodyRenderer->GetMaterial();
  }
  // The base colour comes from the colour in use, so a recolour since the last highlight shows.
  if (auto base = PaletteMaterial(colorIndex)) instancedMaterial->SetColor(base->GetColor());
  if (bodyRenderer) bodyRenderer->SetSharedMaterial(instancedMaterial);
  for (Engine::Node* part : {_head.Get(), _tail.Get(), _frontLeg.Get(), _backLeg.Get()}) {
    // All parts share the one instance, so a single tween on it changes them together. SetColor
    // puts the palette material back on them, which is why this is assigned on each highlight.
    if (Engine::Renderer* renderer = FirstRenderer(part)) renderer->SetSharedMaterial(instancedMaterial);
  }
  if (Engine::SpriteRenderer* line = _indicatorLineRenderer.Get()) {
    line->color = cantMoveColor;
    line->sortingOrder = 1;
  }
  instancedMaterial->SetColor(TolpaBodyShader::COLOR_HIGHLIGHT, color);
  TweenHighlight(this, instancedMaterial, color);
  instancedMaterial->SetFloat(TolpaBodyShader::SPEED_HIGHLIGHT, frequency);
}

void Arrow::ClearHighlight() {
  // Fades only the highlight colour; the parts stay on the instance. Without an instance there has
  // been no highlight to clear.
  if (instancedMaterial) TweenHighlight(this, instancedMaterial, Engine::Color::Clear());
}

void Arrow::ShowIndicatorLine(bool show) {
  if (Engine::Node* line = _indicatorLine.Get()) line->SetActive(show);
}

}  // namespace TolpaArrow
