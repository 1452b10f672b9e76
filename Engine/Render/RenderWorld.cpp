// Registry of enabled cameras and renderers, reset with the rest of the static state.
#include "Engine/Render/RenderWorld.h"

#include <algorithm>

#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Plain pointers that own nothing: a component has to remove itself before it dies, or the next
// frame would follow a dangling pointer.
struct Registry {
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
};

// A reset assigns an empty registry in place, so references handed out by Cameras() and
// Renderers() stay valid but see empty lists.
Registry& State() {
  static Registry registry;
  static Platform::StaticStateRegistration registration("Engine.RenderWorld", [] { registry = Registry{}; });
  return registry;
}

// Adding an item twice keeps its first position, so nothing is drawn twice in a frame.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

const std::vector<Camera*>& RenderWorld::Cameras() { return State().cameras; }
const std::vector<Renderer*>& RenderWorld::Renderers() { return State().renderers; }
void RenderWorld::Add(Camera* camera) { AddOnce(State().cameras, camera); }
// Removing a camera that is not listed does nothing.
void RenderWorld::Remove(Camera* camera) { std::erase(State().cameras, camera); }
void RenderWorld::Add(Renderer* renderer) { AddOnce(State().renderers, renderer); }
void RenderWorld::Remove(Renderer* renderer) { std::erase(State().renderers, renderer); }

}  // namespace Engine
