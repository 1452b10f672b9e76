// The event system: hit tests in reverse draw order and pointer event dispatch.
#include "Engine/UI/EventSystem.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerHandlers.h"
#include "Platform/Log.h"

namespace Engine::UI {
namespace {

// Calls the handler of type H on every live, enabled component of the node that has one.
template <typename H, typename Call>
void Send(Node* node, Call&& call) {
  if (!node || !node->IsAlive()) return;
  // Handlers may add or remove components, so the calls run over a copied list. The checks in the
  // loop are made just before each call and skip components that an earlier handler destroyed or
  // disabled.
  std::vector<Component*> components;
  for (const auto& component : node->Components()) components.push_back(component.get());
  for (Component* component : components) {
    if (!component->IsAlive() || !component->IsActiveAndEnabled()) continue;
    auto* handler = dynamic_cast<H*>(component);
    if (!handler) continue;
    // Caught per handler, so one that throws does not stop the others or the caller's own state
    // changes after the send.
    try {
      call(*handler);
    } catch (const std::exception& e) {
      Platform::Log::Exception(e.what(), component->Name());
    } catch (...) {
      Platform::Log::Exception("unknown exception in a pointer handler", component->Name());
    }
  }
}

// Uses the same liveness and enabled tests as Send, so a node chosen by FindHandler has a
// component that Send would call at that moment.
template <typename H>
bool HasHandler(const Node& node) {
  for (const auto& component : node.Components()) {
    if (component->IsAlive() && component->IsActiveAndEnabled() && dynamic_cast<H*>(component.get())) return true;
  }
  return false;
}

// The node itself or its nearest ancestor with a handler of type H.
template <typename H>
Node* FindHandler(Node* node) {
  for (Node* at = node; at; at = at->Parent()) {
    if (at->IsAlive() && HasHandler<H>(*at)) return at;
  }
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Current() { return UiSystem::Get().Events(); }

bool EventSystem::IsPointerOverUi(int pointerId) {
  // Uses Find and a null test, so gameplay can ask without a UI system and gets false.
  UiSystem* ui = UiSystem::Find();
  return ui && ui->Events().OverUi(pointerId);
}

bool EventSystem::PointerConsumed(int pointerId) {
  UiSystem* ui = UiSystem::Find();
  return ui && ui->Events().Consumed(pointerId);
}

bool EventSystem::OverUi(int pointerId) const {
  // Looks up with find because operator[] would add an entry for an unknown pointer.
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() && it->second.overUi;
}

bool EventSystem::Consumed(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() && it->second.consumed;
}

Graphic* EventSystem::Raycast(glm::vec2 uiPoint) {
  // The walk is redone for each raycast, so changes made by handlers of an earlier pointer count
  // for the next one. Its entries are in draw order; going backwards meets the topmost graphic
  // first.
  UiSystem::Get().WalkGraphics(_walk);
  for (auto it = _walk.entries.rbegin(); it != _walk.entries.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->RaycastTarget()) continue;
    // A graphic scrolled out of its clip rect is not drawn there, so it must not take the pointer
    // there. An index of -1 means no clip.
    if (it->clip >= 0 && !_walk.clips[static_cast<std::size_t>(it->clip)].Contains(uiPoint)) continue;
    if (it->graphic->HitTest(uiPoint)) return it->graphic;
  }
  return nullptr;
}

void EventSystem::Process() {
  const long long frame = Time::FrameCount();
  if (frame == _processedFrame) return;
  // Set before any event goes out, so a handler that calls Process again returns at once and does
  // not refill _samples during the loops below.
  _processedFrame = frame;
  _samples.clear();
  PointerSource().ReadPointers(_samples);

  // Pointers that went away without a release end their press and hover.
  for (auto it = _pointers.begin(); it != _pointers.end();) {
    const int id = it->first;
    const bool present = std::any_of(_samples.begin(), _samples.end(), [id](const auto& s) { return s.pointerId == id; });
    if (present) {
      ++it;
      continue;
    }
    Drop(it->second, id);
    it = _pointers.erase(it);
  }
  for (const PointerSample& sample : _samples) ProcessSample(sample);
  // Touches end with their release; a hovering mouse stays.
  for (const PointerSample& sample : _samples) {
    // Runs after the samples are processed, so up and click come before the exit. The entry itself
    // stays, keeping Consumed true for this frame, and is erased once the source stops reporting
    // the pointer.
    if (sample.releasedThisFrame && !sample.down && !sample.hovers) {
      auto it = _pointers.find(sample.pointerId);
      if (it == _pointers.end()) continue;
      PointerEventData data = MakeData(it->second, sample.pointerId, {0, 0});
      UpdateHover(it->second, nullptr, data);
    }
  }
}

PointerEventData EventSystem::MakeData(const Pointer& pointer, int pointerId, glm::vec2 delta) const {
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = pointer.position;
  data.delta = delta;
  data.pressPosition = pointer.pressPosition;
  data.button = pointer.button;
  data.dragging = pointer.dragging;
  data.pointerPress = pointer.press;
  data.rawPointerPress = pointer.rawPress;
  data.pointerDrag = pointer.drag;
  // The hover chain runs from the hit node upward, so its front is the innermost node.
  if (!pointer.hovered.empty()) data.pointerEnter = pointer.hovered.front();
  return data;
}

void EventSystem::ProcessSample(const PointerSample& sample) {
  Pointer& pointer = _pointers[sample.pointerId];
  // A press is consumed until the frame after its release.
  if (!pointer.down) pointer.consumed = false;
  const glm::vec2 position = sample.position;
  // A pointer seen for the first time has no earlier position: appearing at (300, 200) it gets a
  // delta of zero, not a jump from the origin.
  const glm::vec2 delta = pointer.seen ? position - pointer.position : glm::vec2(0);
  pointer.position = position;
  pointer.seen = true;

  Graphic* graphic = Raycast(position);
  // Held as a Ref because the hover and press handlers below can destroy the node; each step asks
  // for it afresh.
  Ref<Node> hit(graphic ? graphic->GetNode() : nullptr);
  pointer.overUi = graphic != nullptr;

  PointerEventData data = MakeData(pointer, sample.pointerId, delta);
  UpdateHover(pointer, hit.Get(), data);
  // Press, move and release run in this order, so a tap that begins and ends within one sample
  // still gets its down, up and click in one frame.
  if (sample.pressedThisFrame) {
    pointer.button = sample.button;
    data.button = sample.button;
    Press(pointer, hit.Get(), data);
  }
  if (pointer.down) Move(pointer, data);
  if (sample.releasedThisFrame && pointer.down) {
    // A cancelled press still gets its up and end of drag, just no click.
    if (sample.cancelled) pointer.eligibleForClick = false;
    Release(pointer, hit.Get(), data);
  }
}

void EventSystem::UpdateHover(Pointer& pointer, Node* hit, PointerEventData& data) {
  std::vector<Ref<Node>> chain;
  for (Node* at = hit; at; at = at->Parent()) chain.emplace_back(at);
  auto contains = [](const std::vector<Ref<Node>>& list, const Ref<Node>& node) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Node>& each) { return each == node; });
  };
  // The new chain is stored before the handlers run, and the old one is kept for the comparison.
  // Moving from item A to item B of the same list sends exit to A and enter to B; the list and its
  // ancestors are in both chains and hear nothing.
  const auto previous = std::move(pointer.hovered);
  pointer.hovered = chain;
  data.pointerEnter = chain.empty() ? Ref<Node>() : chain.front();
  for (const Ref<Node>& old : previous) {
    if (old && !contains(chain, old)) Send<IPointerExitHandler>(old.Get(), [&](auto& h) { h.OnPointerExit(data); });
  }
  for (const Ref<Node>& now : chain) {
    if (now && !contains(previous, now)) Send<IPointerEnterHandler>(now.Get(), [&](auto& h) { h.OnPointerEnter(data); });
  }
}

void EventSystem::Press(Pointer& pointer, Node* hit, PointerEventData& data) {
  pointer.down = true;
  pointer.dragging = false;
  pointer.eligibleForClick = true;
  // A press on empty space is tracked as down but neither consumed nor claimed, which leaves it to
  // gameplay.
  pointer.consumed = hit != nullptr;
  if (pointer.consumed) PointerSource().ClaimPointer(data.pointerId);
  pointer.pressPosition = pointer.position;
  data.pressPosition = pointer.position;
  data.rawPointerPress = Ref<Node>(hit);

  // The nearest down handler owns the press, even if a click handler sits closer to the hit.
  Node* pressed = FindHandler<IPointerDownHandler>(hit);
  if (pressed) {
    data.pointerPress = Ref<Node>(pressed);
    Send<IPointerDownHandler>(pressed, [&](auto& h) { h.OnPointerDown(data); });
  } else {
    // Without a down handler the click handler still owns the press.
    pressed = FindHandler<IPointerClickHandler>(hit);
  }
  pointer.press = Ref<Node>(pressed);
  pointer.rawPress = Ref<Node>(hit);
  // Searched separately from the press, so a button can own the press while an ancestor owns the
  // drag.
  pointer.drag = Ref<Node>(FindHandler<IDragHandler>(hit));
  data.pointerPress = pointer.press;
  data.pointerDrag = pointer.drag;
  if (Node* drag = pointer.drag.Get()) {
    Send<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
  }
}

void EventSystem::Move(Pointer& pointer, PointerEventData& data) {
  Node* drag = pointer.drag.Get();
  if (!drag) return;
  // Measured from the press position, so slow movement adds up. At the default threshold of 10, an
  // offset of (6, 8) begins the drag and (6, 7), about 9.2, does not.
  if (!pointer.dragging && glm::distance(pointer.position, pointer.pressPosition) >= _dragThreshold) {
    pointer.dragging = true;
    data.dragging = true;
    Send<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data); });
    // A drag taken by another handler ends the press: no click follows.
    if (!(pointer.press == pointer.drag)) {
      // The pressed node gets its up here, and clearing press below keeps Release from sending a
      // second one. When one node owns both press and drag this block is skipped, and a click can
      // still follow the drag.
      if (Node* press = pointer.press.Get()) Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
      pointer.eligibleForClick = false;
      pointer.press.Reset();
      pointer.rawPress.Reset();
      data.pointerPress.Reset();
      data.rawPointerPress.Reset();
    }
  }
  // The frame that begins a drag also sends its first OnDrag, carrying just that sample's delta:
  // at 6 and then 12 pixels from the press, it reports 6. A pointer held still sends none.
  if (pointer.dragging && data.delta != glm::vec2(0)) {
    Send<IDragHandler>(drag, [&](auto& h) { h.OnDrag(data); });
  }
}

void EventSystem::Release(Pointer& pointer, Node* hit, PointerEventData& data) {
  Node* press = pointer.press.Get();
  if (press) Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
  // A click needs the nearest click handler above the release point to be the node that owns the
  // press. Releasing over a child of the button counts; releasing elsewhere does not, nor does a
  // press owned by a node without a click handler.
  if (press && pointer.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press) {
    Send<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(data); });
  }
  if (pointer.dragging) {
    if (Node* drag = pointer.drag.Get()) Send<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data); });
  }
  // consumed is left set, so PointerConsumed still answers true in the release frame;
  // ProcessSample clears it on the next sample.
  pointer.down = false;
  pointer.dragging = false;
  pointer.eligibleForClick = false;
  pointer.press.Reset();
  pointer.rawPress.Reset();
  pointer.drag.Reset();
}

void EventSystem::Drop(Pointer& pointer, int pointerId) {
  PointerEventData data = MakeData(pointer, pointerId, {0, 0});
  if (pointer.down) {
    // No click: the pointer did not come up over anything.
    pointer.eligibleForClick = false;
    // Press and drag owners get their up and end of drag first, then the hovered nodes get their
    // exit, as in a normal touch release.
    Release(pointer, nullptr, data);
  }
  UpdateHover(pointer, nullptr, data);
}

}  // namespace Engine::UI
