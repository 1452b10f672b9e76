// A piece's cells, its free test and its two motions (leaving, and crashing with the back-up).
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"

#include <algorithm>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/ParticleSystem.h"
#include "Platform/Format.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBody.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/ArrowPath.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureAnimator.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"

namespace TolpaArrow {
namespace {

// Lays out one node per board index and moves them by recording the head's trail as points with
// running distances, each cell following at its own fixed distance behind the head. Move casts a
// ray ahead: a free piece runs until its time is up and is destroyed, while a blocked one runs to
// the blocker's centre, where StopMove hands over to the back-up. The back-up walks the same trail
// in reverse and restores the resting pose. Initialize has to run first, because it fills the
// cells, trail and rest positions that both routines use.
constexpr float TRAIL_STEP_EPSILON = 0.0001f;
constexpr float BACKTRACK_END_EPSILON = 0.0001f;
constexpr float BACKTRACK_LOOK_BEHIND = 0.01f;

}  // namespace

void Arrow::Initialize(int arrowIndex, std::shared_ptr<ArrowData> arrowData, Cell boardSize,
                       std::shared_ptr<const TileList> tiles, Engine::Node* spawnRoot) {
  GetNode()->SetName(Platform::Format("Arrow {0}", arrowIndex));
  _arrowIndex = arrowIndex;
  // Missing data becomes an empty record, so the steps below can dereference it; the piece then
  // simply has no cells.
  _arrowData = arrowData ? std::move(arrowData) : std::make_shared<ArrowData>();
  _boardSize = boardSize;
  _tiles = std::move(tiles);
  _spawnRoot = spawnRoot;
  // Order matters: the trail is read from the cells spawned here, and the cache copies the head
  // distance that the trail computes.
  SpawnBodyTransformPart();
  BuildBodyVisual();
  BuildInitialPathFromBody();
  CacheInitialPositions();
}

void Arrow::SpawnBodyTransformPart() {
  for (auto& cell : _positions) {
    if (Engine::Node* node = cell.Get()) Engine::DestroyImmediate(node);
  }
  _positions.clear();
  const int xSize = _boardSize.x;
  const auto& indices = _arrowData->Indices;
  // A board width of zero or less yields no cells, which also keeps the modulo and division below
  // from dividing by zero.
  for (std::size_t i = 0; i < indices.size() && xSize > 0; ++i) {
    // Indices run row by row: with width 5, index 13 gives x 3, y 2 and a node at (3, 0, 2).
    const int x = indices[i] % xSize, y = indices[i] / xSize;
    Engine::Node* node = bodyColliderPrefab ? bodyColliderPrefab(GetNode()) : Engine::Node::Create("Point", GetNode());
    node->SetName(Platform::Format("Point {0} ({1},{2})", i, x, y));
    node->SetLocalPosition({static_cast<float>(x), 0, static_cast<float>(y)});
    _positions.emplace_back(node);
  }
  // The first index is the head and the last is the tail; a one-cell piece uses the same node for
  // both.
  _startPos = _positions.empty() ? nullptr : _positions.front().Get();
  _endPos = _positions.empty() ? nullptr : _positions.back().Get();
  _direction = {static_cast<float>(_arrowData->Dx), 0, static_cast<float>(_arrowData->Dy)};
}

void Arrow::BuildInitialPathFromBody() {
  _pathPoints.clear();
  _pathDistances.clear();
  // Walks from tail to head so that distances grow towards the head: four cells in a straight line
  // give 0, 1, 2, 3 and a head distance of 3.
  for (auto it = _positions.rbegin(); it != _positions.rend(); ++it) {
    const glm::vec3 point = (*it)->LocalPosition();
    _pathDistances.push_back(_pathPoints.empty() ? 0.0f : _pathDistances.back() + glm::length(point - _pathPoints.back()));
    _pathPoints.push_back(point);
  }
  _headPathDistance = _pathDistances.empty() ? 0.0f : _pathDistances.back();
}

void Arrow::CacheInitialPositions() {
  _initialPositions.clear();
  for (const auto& cell : _positions) _initialPositions.push_back(cell->LocalPosition());
  _initialHeadPathDistance = _headPathDistance;
}

glm::vec3 Arrow::WorldDirection(const glm::vec3& local) const {
  const glm::vec3 world = GetNode()->TransformDirection(local);
  const float length = glm::length(world);
  // A zero vector is returned unchanged, since dividing by its length would produce NaN.
  return length > 0 ? world / length : world;
}

// A value means something blocks the way. No head, no hit and a hit without a node all give
// nullopt, which callers read as free.
std::optional<Engine::Node*> Arrow::RaycastAhead() const {
  Engine::Node* head = _startPos.Get();
  if (!head) return std::nullopt;
  const Engine::Ray ray(head->Position(), WorldDirection(ArrowPath::SnapDirection(_direction)));
  const auto hit = Engine::Physics::Raycast(ray, FREE_TEST_DISTANCE, 1 << Engine::LayerMask::ARROW);
  if (!hit || !hit->node) return std::nullopt;
  return hit->node.Get();
}

bool Arrow::CanMoveSafely() const {
  if (_positions.empty()) return true;
  return !RaycastAhead().has_value();
}

void Arrow::DisableBodyColliders() {
  for (const auto& cell : _positions) {
    if (!cell) continue;
    for (Engine::Collider* collider : cell->GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(false);
  }
}

void Arrow::PulseTileAt(Cell cell) const {
  if (!_tiles) return;
  for (const auto& tile : *_tiles) {
    BoardTile* marker = tile.Get();
    // Cell nodes and markers are compared after rounding, because a sliding tail rarely sits
    // exactly on a cell centre.
    if (!marker || ArrowPath::RoundToCell(marker->GetNode()->LocalPosition()) != cell) continue;
    marker->Appear();
    return;
  }
}

bool Arrow::Move() {
  // Both routines write the same cell positions and trail, so any running one is stopped before a
  // new motion starts.
  if (_moveRoutine.IsRunning()) StopRoutine(_moveRoutine);
  _moveRoutine = {};
  if (_backtrackRoutine.IsRunning()) StopRoutine(_backtrackRoutine);
  _backtrackRoutine = {};

  _currentMoveDirLocal = ArrowPath::SnapDirection(_direction);
  _stopOnHit = false;
  std::optional<Engine::Node*> blocker;
  if (!_positions.empty()) blocker = RaycastAhead();
  if (blocker) {
    _stopOnHit = true;
    _stopPointLocal = GetNode()->InverseTransformPoint((*blocker)->Position());
  } else {
    if (CreatureAnimator* head = HeadAnimator()) head->Play(CreatureAnimator::HEAD_IDLE);
    // Only a leaving piece gives up its colliders, so it stops blocking others at once; a blocked
    // piece keeps them because it returns to its cells.
    DisableBodyColliders();
  }
  // The starting tail cell is pulsed here because the routine pulses only when the tail enters a
  // different cell.
  if (Engine::Node* tail = _endPos.Get()) PulseTileAt(ArrowPath::RoundToCell(tail->LocalPosition()));
  _moveRoutine = StartRoutine(MoveRoutine());
  return !blocker;
}

void Arrow::StopMove() {
  if (_backtrackRoutine.IsRunning()) return;
  StopRoutine(_moveRoutine);
  _moveRoutine = {};
  GameplayServices::Sound().PlayClipAtPoint("arrow_stun", GetNode()->Position(), 1, 1, 0, 0);
  _backtrackRoutine = StartRoutine(BacktrackRoutine());
}

void Arrow::BendBodyAlongTrail() {
  TolpaBody* body = _body.Get();
  if (!body || _positions.size() < 2 || !_startPos || !_endPos) return;
  // The body spans one unit less than the cell count: with four cells and the head at 5.5, the
  // tail lies at 2.5, and only trail points strictly between the two are added, newest first.
  const float tailDistance = _headPathDistance - static_cast<float>(_positions.size() - 1);
  std::vector<glm::vec3> points{_startPos->LocalPosition()};
  for (std::size_t i = _pathPoints.size(); i-- > 0;) {
    // During the back-up the trail still holds points ahead of the head, and these are skipped.
    // Distances ascend, so the first one at or behind the tail ends the scan.
    if (_pathDistances[i] >= _headPathDistance) continue;
    if (_pathDistances[i] <= tailDistance) break;
    points.push_back(_pathPoints[i]);
  }
  points.push_back(_endPos->LocalPosition());
  body->BuildBodyAlong(points);
}

void Arrow::TurnTailToBody() {
  if (_positions.size() < 2) return;
  LookAtNode(_endPos.Get(), _positions[_positions.size() - 2].Get());
}

Engine::Routine Arrow::MoveRoutine() {
  PlayLegs(CreatureAnimator::LEG_ANIM);
  if (CreatureAnimator* head = HeadAnimator()) head->Play(CreatureAnimator::HEAD_IDLE);
  if (Engine::ParticleSystem* particles = _headParticleSystem.Get()) particles->GetNode()->SetActive(false);
  float elapsed = 0;
  glm::vec3 m = _currentMoveDirLocal;
  // A direction that is nearly zero falls back to +z, so the head still advances.
  if (glm::dot(m, m) <= 0.1f) m = {0, 0, 1};
  if (TolpaBody* body = _body.Get()) body->ResetOffset();
  Cell lastTail = _endPos ? ArrowPath::RoundToCell(_endPos->LocalPosition()) : Cell{};

  while (true) {
    if (elapsed >= MOVE_DURATION) {
      Engine::Destroy(GetNode());
      co_return;
    }
    const float dt = Engine::Time::DeltaTime();
    elapsed += dt;
    const float s = dt * MOVE_SPEED;
    Engine::Node* head = _startPos.Get();
    if (!head) co_return;
    head->SetLocalPosition(head->LocalPosition() + m * s);
    if (TolpaBody* body = _body.Get()) body->Move(s);
    LookAlong(_head.Get(), m);

    // The dot product is the distance left along the motion. With the blocker 3 units ahead and
    // steps of 0.4, the eighth step reaches 3.2, leaving -0.2, and stops. Testing the sign catches
    // a long frame that jumps past the centre. This last step is not recorded, so the back-up
    // starts from 2.8.
    if (_stopOnHit && glm::dot(_stopPointLocal - head->LocalPosition(), m) <= 0) {
      _stopOnHit = false;
      StopMove();
      co_return;
    }

    const glm::vec3 headPosition = head->LocalPosition();
    if (_pathPoints.empty()) {
      _pathPoints.push_back(headPosition);
      _pathDistances.push_back(0);
      _headPathDistance = 0;
    } else if (const float step = glm::length(headPosition - _pathPoints.back()); step > TRAIL_STEP_EPSILON) {
      _headPathDistance += step;
      _pathPoints.push_back(headPosition);
      _pathDistances.push_back(_headPathDistance);
    }
    // Starts at 1 because the head has already moved. With the head at 3.4, cell 1 is placed at
    // 2.4 and cell 2 at 1.4, so the cells follow the head's bends instead of cutting corners.
    for (std::size_t i = 1; i < _positions.size(); ++i) {
      const float d = _headPathDistance - static_cast<float>(i);
      _positions[i]->SetLocalPosition(ArrowPath::SamplePathAtDistance(_pathPoints, _pathDistances, d));
    }
    // The tail and body read the cell positions, so they are updated after the loop above.
    TurnTailToBody();
    BendBodyAlongTrail();
    if (_endPos) {
      const Cell tailCell = ArrowPath::RoundToCell(_endPos->LocalPosition());
      if (tailCell != lastTail) {
        PulseTileAt(tailCell);
        lastTail = tailCell;
      }
    }
    UpdateLegRotations();
    co_await Engine::NextFrame();
  }
}

Engine::Routine Arrow::BacktrackRoutine() {
  const float g = colorIndex == HIGHLIGHT_WHITE_COLOR_INDEX ? 1.0f : 0.0f;
  Highlight({1, g, g, 0.7f}, 5);
  if (CreatureAnimator* head = HeadAnimator()) head->Play(CreatureAnimator::HEAD_HIT);
  if (Engine::ParticleSystem* particles = _headParticleSystem.Get()) particles->GetNode()->SetActive(true);
  // 20 times 1.2 gives 24 units per second, so a run of 6 units is undone in a quarter of a
  // second.
  const float speed = MOVE_SPEED * BACKTRACK_SPEED_MULTIPLIER;

  while (_headPathDistance > _initialHeadPathDistance + BACKTRACK_END_EPSILON) {
    const float dt = Engine::Time::DeltaTime();
    // Clamping to the resting distance keeps a long frame from pulling the head back past its own
    // cell.
    _headPathDistance = std::max(_initialHeadPathDistance, _headPathDistance - dt * speed);
    Engine::Node* head = _startPos.Get();
    if (!head) co_return;
    head->SetLocalPosition(ArrowPath::SamplePathAtDistance(_pathPoints, _pathDistances, _headPathDistance));
    if (_head) {
      // Looking from a point slightly behind to the head keeps it facing forwards while it moves
      // backwards. At the resting distance both points coincide and the last facing stays.
      const float behind = std::max(_initialHeadPathDistance, _headPathDistance - BACKTRACK_LOOK_BEHIND);
      const glm::vec3 v = head->LocalPosition() - ArrowPath::SamplePathAtDistance(_pathPoints, _pathDistances, behind);
      const float length = glm::length(v);
      // A direction too short to normalise reads as zero and keeps the head as it was.
      if (length > 0.00001f) LookAlong(_head.Get(), v / length);
    }
    for (std::size_t i = 1; i < _positions.size(); ++i) {
      const float d = _headPathDistance - static_cast<float>(i);
      _positions[i]->SetLocalPosition(ArrowPath::SamplePathAtDistance(_pathPoints, _pathDistances, d));
    }
    if (TolpaBody* body = _body.Get()) body->Move(-dt * speed);
    TurnTailToBody();
    BendBodyAlongTrail();
    UpdateLegRotations();
    co_await Engine::NextFrame();
  }

  if (TolpaBody* body = _body.Get()) body->ResetOffset();
  ResetBackLegPose();
  // Cached positions are written back rather than relying on the sampled ones. This also returns
  // the head when the crash came on the first step, where nothing was recorded and the loop above
  // never ran.
  for (std::size_t i = 0; i < _positions.size() && i < _initialPositions.size(); ++i) {
    _positions[i]->SetLocalPosition(_initialPositions[i]);
  }
  // Rebuilding from the restored cells drops the points of the crash run, so the next motion
  // starts with a trail that ends at the head.
  BuildInitialPathFromBody();
  CacheInitialPositions();
  BuildBody();  // exactly the resting body again
  // Clearing the handle lets CanStartMove accept this piece again.
  _backtrackRoutine = {};
  PlayLegs(CreatureAnimator::EMPTY);
}

void Arrow::OnDestroy() { _headAnimationCancellationTokenSource.Cancel(); }

}  // namespace TolpaArrow
