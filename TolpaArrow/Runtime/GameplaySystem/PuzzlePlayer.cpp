// Taps on pieces.
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

#include "Engine/Core/Node.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/EventSystem.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"

namespace TolpaArrow {
namespace {

// A press that a layer above the board took (the interface, a developer panel) is not the board's.
bool TakenAbove(const Engine::Touch& touch) {
  return touch.claimed || Engine::UI::EventSystem::PointerConsumed(touch.fingerId);
}

}  // namespace

void PuzzlePlayer::Update() {
  if (!IsPuzzleActive) return;
  CheckTouches();
  CheckMouse();
  bool anyDown = false;
  for (const Engine::Touch& touch : Engine::Input::Touches()) anyDown = anyDown || touch.IsActive();
  if (!anyDown) _multiTouch = false;
}

void PuzzlePlayer::CheckTouches() {
  const auto& touches = Engine::Input::Touches();
  if (touches.size() >= 2) {
    _downPosition = {0, 0};
    _multiTouch = true;
    return;
  }
  if (touches.size() != 1 || _multiTouch || TakenAbove(touches.front())) return;
  const Engine::Touch& touch = touches.front();
  if (touch.phase == Engine::TouchPhase::Began) _downPosition = touch.position;
  if (touch.phase == Engine::TouchPhase::Ended && glm::distance(touch.position, _downPosition) < TAP_THRESHOLD) {
    TryMoveArrowAtScreenPoint(touch.position);
  }
}

void PuzzlePlayer::CheckMouse() {
  if (_multiTouch) return;
  // The primary button is also touch 0, which the touch check follows: looking at the button too would
  // handle one click twice (a piece that crashed and backed up within one slow frame would crash again).
  if (Engine::Input::FindTouch(Engine::Input::MOUSE_TOUCH_ID)) return;
  const glm::vec2 pointer = Engine::Input::MousePosition();
  if (Engine::Input::GetMouseButtonDown(0)) _downPosition = pointer;
  if (Engine::Input::GetMouseButtonUp(0) && glm::distance(pointer, _downPosition) < TAP_THRESHOLD) {
    TryMoveArrowAtScreenPoint(pointer);
  }
}

void PuzzlePlayer::TryMoveArrowAtScreenPoint(const glm::vec2& screenPoint) {
  const Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) return;
  const auto hit = Engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), TAP_DISTANCE,
                                            Engine::LayerMask::DEFAULT_RAYCAST_LAYERS);
  if (!hit || !hit->node) return;
  Arrow* arrow = hit->node->GetComponentInParent<Arrow>();
  // A piece already in motion ignores taps.
  if (!arrow || arrow->IsMoving() || arrow->IsBacktracking()) return;
  GameplayServices::Sound().PlayClipAtPoint("arrow_tap", GetNode()->Position(), 1, 1, 0, 0);
  if (arrow->Move()) {
    OnArrowMoved.InvokeSafe();
  } else {
    OnArrowCrashed.InvokeSafe(arrow);
  }
}

}  // namespace TolpaArrow
