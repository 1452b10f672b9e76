// CorvaneBehaviour: its static slot.
#include "Corvane/Runtime/Utils/CorvaneBehaviour.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Platform/StaticState.h"

namespace Corvane::Runtime::Utils {
namespace {

// Keeps one host component in a static slot and creates it on demand. Slot registers a reset that
// empties it, after which the next Instance call builds a new node, marks it to survive scene
// loads and stores its component.
Engine::Ref<CorvaneBehaviour>& Slot() {
  static Engine::Ref<CorvaneBehaviour> instance;
  static Platform::StaticStateRegistration reset("Corvane.CorvaneBehaviour", [] { Slot().Reset(); });
  return instance;
}

}  // namespace

CorvaneBehaviour* CorvaneBehaviour::Instance() {
  auto& slot = Slot();
  if (!slot) {
    Engine::Node* node = Engine::Node::Create("CorvaneBehaviour");
    slot = node->AddComponent<CorvaneBehaviour>();
    Engine::SceneManager::DontDestroyOnLoad(node);
  }
  return slot.Get();
}

}  // namespace Corvane::Runtime::Utils
