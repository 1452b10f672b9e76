// The event system: reads the pointers once per frame, hit-tests the canvases from the top down and sends
// enter, exit, down, up, click and drag events to the handlers above the hit.
//
// Gameplay input checks PointerConsumed (or IsPointerOverUi) so a press taken by the UI does not also
// reach the board.
#pragma once

#include <map>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/UI/IPointerSource.h"
#include "Engine/UI/InputPointerSource.h"
#include "Engine/UI/UiSystem.h"

namespace Engine::UI {

class EventSystem {
 public:
  // Window pixels a pressed pointer moves before a drag begins.
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10;

  static EventSystem& Current();
  // Whether the pointer is over a UI element that blocks pointers (as of this frame's input step).
  static bool IsPointerOverUi(int pointerId = 0);
  // Whether the pointer's current press began on a UI element: true from the press to its release frame.
  static bool PointerConsumed(int pointerId);

  // Borrowed; null restores the default, the engine's input.
  void SetPointerSource(IPointerSource* source) { _source = source; }
  IPointerSource& PointerSource() { return _source ? *_source : _engineInput; }
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

  // Reads the pointers and sends their events; runs at the frame's input step, at most once a frame.
  void Process();
  // The topmost graphic at a UI-space point that takes pointers, or null.
  Graphic* Raycast(glm::vec2 uiPoint);
  bool OverUi(int pointerId) const;
  bool Consumed(int pointerId) const;

 private:
  struct Pointer {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    PointerButton button = PointerButton::Left;
    bool seen = false;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool consumed = false;
    bool overUi = false;
    std::vector<Ref<Node>> hovered;  // the nodes told of the enter, from the hit node up
    Ref<Node> press;
    Ref<Node> rawPress;
    Ref<Node> drag;
  };

  void ProcessSample(const PointerSample& sample);
  void UpdateHover(Pointer& pointer, Node* hit, PointerEventData& data);
  void Press(Pointer& pointer, Node* hit, PointerEventData& data);
  void Move(Pointer& pointer, PointerEventData& data);
  void Release(Pointer& pointer, Node* hit, PointerEventData& data);
  // A pointer that went away without a release: its press ends and its hover leaves.
  void Drop(Pointer& pointer, int pointerId);
  PointerEventData MakeData(const Pointer& pointer, int pointerId, glm::vec2 delta) const;

  IPointerSource* _source = nullptr;
  InputPointerSource _engineInput;
  float _dragThreshold = DEFAULT_DRAG_THRESHOLD;
  long long _processedFrame = -1;
  std::map<int, Pointer> _pointers;
  std::vector<PointerSample> _samples;
  GraphicWalk _walk;
};

}  // namespace Engine::UI
