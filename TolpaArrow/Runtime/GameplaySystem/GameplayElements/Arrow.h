// Arrow: one piece on the board: a node per cell, the free test along the head's direction, the forward
// motion along the head's trail, the crash with its back-up, and the creature drawn on the cells (body
// tube, head, tail, legs, colour, highlight, indicator line, idle animation).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Color.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/ArrowData.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"
#include "TolpaArrow/Runtime/GameplaySystem/NodeTemplate.h"

namespace Engine {
class Material;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace TolpaArrow {

class BoardTile;
class CreatureAnimator;
class TolpaBody;

// The loader's marker list, shared with its pieces.
using TileList = std::vector<Engine::Ref<BoardTile>>;

class Arrow : public Engine::Component {
 public:
  static constexpr float MOVE_DURATION = 5;             // seconds before a leaving piece destroys itself
  static constexpr float MOVE_SPEED = 20;               // head speed, board units per second
  static constexpr float BACKTRACK_SPEED_MULTIPLIER = 1.2f;
  static constexpr float PART_HEIGHT = 0.33f;           // parts sit this far above their cells
  static constexpr float FREE_TEST_DISTANCE = 1000;     // world units of the free test's ray
  static constexpr int LINE_SUBDIVISIONS = 4;           // kept with the piece; nothing reads it
  static constexpr int HIGHLIGHT_WHITE_COLOR_INDEX = 5;  // a crash highlights this colour in white

  // Template data.
  NodeTemplate bodyPrefab;
  NodeTemplate headPrefab;
  NodeTemplate tailPrefab;
  NodeTemplate frontLegPrefab;  // optional
  NodeTemplate backLegPrefab;   // optional
  NodeTemplate bodyColliderPrefab;
  Engine::Color allowMoveColor = Engine::Color::White();  // not read
  Engine::Color cantMoveColor = Engine::Color::Red();     // tints the indicator line while highlighted

  int colorIndex = -1;  // the colour material in use; -1 before one is applied
  std::shared_ptr<Engine::Material> instancedMaterial;  // the piece's own copy, made by the first highlight

  // Logic (blocking and motion).
  void Initialize(int arrowIndex, std::shared_ptr<ArrowData> arrowData, Cell boardSize,
                  std::shared_ptr<const TileList> tiles, Engine::Node* spawnRoot);
  bool CanMoveSafely() const;
  // Starts a motion: true when the way ahead is free (the piece leaves), false when blocked (it crashes).
  bool Move();
  // Ends a blocked piece's forward motion and starts its back-up (nothing while one runs).
  void StopMove();
  bool IsMoving() const { return _moveRoutine.IsRunning(); }
  bool IsBacktracking() const { return _backtrackRoutine.IsRunning(); }
  bool CanStartMove() const { return !IsMoving() && !IsBacktracking(); }
  int ArrowIndex() const { return _arrowIndex; }
  // The piece's data, shared with the loader's record (the editor writes into it); null before Initialize.
  const std::shared_ptr<ArrowData>& GetArrowData() const { return _arrowData; }

  // Visuals.
  void BuildBodyVisual();
  std::vector<Cell> GetSimplifiedBodyPositions() const;
  bool IsCornerPosition(int index) const;
  void SetColor(int materialIndex);
  void ApplyColorSelection(int fixedColorIndexOrMinusOne);
  void Highlight(const Engine::Color& color, float frequency);
  void ClearHighlight();
  void ShowIndicatorLine(bool show);
  void UpdateLegRotations();
  void BuildBody();
  void TestBuildBody() { BuildBody(); }
  void ClearBody() {}
  int ArrowColorIndex() const { return colorIndex; }
  int FixedColorIndex() const { return _arrowData ? _arrowData->fixedColor : -1; }

  // What tests and tools look at.
  const std::vector<Engine::Ref<Engine::Node>>& CellNodes() const { return _positions; }
  Engine::Node* Head() const { return _head.Get(); }
  Engine::Node* Tail() const { return _tail.Get(); }
  Engine::Node* FrontLeg() const { return _frontLeg.Get(); }
  Engine::Node* BackLeg() const { return _backLeg.Get(); }
  TolpaBody* Body() const { return _body.Get(); }
  Engine::Node* IndicatorLineNode() const { return _indicatorLine.Get(); }
  Engine::ParticleSystem* HeadParticles() const { return _headParticleSystem.Get(); }
  CreatureAnimator* HeadAnimator() const;
  float HeadPathDistance() const { return _headPathDistance; }

 protected:
  void OnDestroy() override;

 private:
  void SpawnBodyTransformPart();
  void BuildInitialPathFromBody();
  void CacheInitialPositions();
  void DisableBodyColliders();
  void PulseTileAt(Cell cell) const;
  std::optional<Engine::Node*> RaycastAhead() const;
  glm::vec3 WorldDirection(const glm::vec3& local) const;
  void LookAlong(Engine::Node* node, const glm::vec3& localDirection) const;
  void LookAtNode(Engine::Node* node, const Engine::Node* target) const;
  void TurnTailToBody();
  // Draws the body along the head's trail between the tail and the head, as the cells lie now.
  void BendBodyAlongTrail();
  void SpawnLegs();
  // The legs show except at the lowest quality level; follows each change of the level.
  void ShowLegsForQuality();
  void PlayLegs(const char* state);
  void ResetBackLegPose();
  void DestroyParts();
  Engine::Routine MoveRoutine();
  Engine::Routine BacktrackRoutine();

  std::vector<Engine::Ref<Engine::Node>> _positions;
  Engine::Ref<Engine::Node> _startPos;
  Engine::Ref<Engine::Node> _endPos;
  glm::vec3 _direction{0.0f};
  Cell _boardSize;
  Engine::Ref<Engine::Node> _head;
  Engine::Ref<Engine::Node> _tail;
  Engine::Ref<TolpaBody> _body;
  Engine::Ref<Engine::Node> _frontLeg;
  Engine::Ref<Engine::Node> _backLeg;
  Engine::Ref<Engine::ParticleSystem> _headParticleSystem;
  Engine::RoutineHandle _moveRoutine;
  Engine::RoutineHandle _backtrackRoutine;
  std::vector<glm::vec3> _pathPoints;  // the head's trail in the piece frame, oldest first
  std::vector<float> _pathDistances;
  float _headPathDistance = 0;
  float _initialHeadPathDistance = 0;
  std::vector<glm::vec3> _initialPositions;
  glm::vec3 _currentMoveDirLocal{0, 0, 1};
  bool _stopOnHit = false;
  // The blocking cell's centre in the piece's own (board) frame, so moving the board mid-crash changes nothing.
  glm::vec3 _stopPointLocal{0.0f};
  std::shared_ptr<const TileList> _tiles;
  Engine::Ref<Engine::Node> _indicatorLine;
  Engine::Ref<Engine::SpriteRenderer> _indicatorLineRenderer;
  int _arrowIndex = 0;
  std::shared_ptr<ArrowData> _arrowData;
  Engine::Ref<Engine::Node> _spawnRoot;
  glm::vec3 _cachedBackLegInitialLocalPos{0.0f};
  glm::vec3 _cachedBackLegInitialLocalRot{0.0f};
  Corvane::Runtime::Utils::CancellationHandle _headAnimationCancellationTokenSource;
  Engine::ScopedConnection _qualityChanged;
};

}  // namespace TolpaArrow
