// ServiceLocator: the global and per-scene slots, the lookup walk and the configuration steps.
#include "Quarn/ServiceLocator/ServiceLocator.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Platform/StaticState.h"
#include "Quarn/ServiceLocator/ServiceLocatorGlobal.h"
#include "Quarn/ServiceLocator/ServiceLocatorScene.h"

namespace Quarn {
namespace {

// Finds the service locator responsible for a component and keeps track of which locator is global
// and which serves each scene. A lookup prefers the nearest locator up the hierarchy, then the
// scene's, then the global one, which is created when none exists. Bootstrappers fill the slots
// through the Configure methods, on Awake or earlier when a lookup needs them, and OnDestroy
// empties them again.
struct LocatorState {
  Engine::Ref<ServiceLocator> global;
  std::map<const Engine::Scene*, Engine::Ref<ServiceLocator>> sceneContainers;
};

LocatorState& State() {
  static LocatorState state;
  static Platform::StaticStateRegistration reset("Quarn.ServiceLocator", [] { State() = LocatorState{}; });
  return state;
}

bool Visited(const std::vector<const ServiceLocator*>& visited, const ServiceLocator* locator) {
  return std::find(visited.begin(), visited.end(), locator) != visited.end();
}

// A fresh object carrying the global locator; its bootstrapper configures it while being added.
void CreateGlobalObject() {
  Engine::Node* node = Engine::Node::Create(std::string(ServiceLocator::k_globalServiceLocatorName));
  node->AddComponent<ServiceLocator>();
  node->AddComponent<ServiceLocatorGlobal>();
}

}  // namespace

// Tries the live slot, then a global bootstrapper found among the loaded objects, then a fresh
// object. The slot is tested again after each step, because configuring fills it as a side effect.
ServiceLocator& ServiceLocator::Global() {
  auto& state = State();
  if (ServiceLocator* global = state.global.Get()) return *global;

  ServiceLocatorGlobal* bootstrapper = Engine::FindFirstObjectOfType<ServiceLocatorGlobal>();
  if (bootstrapper) {
    bootstrapper->BootstrapOnDemand();
    // It bootstrapped earlier while another locator was global, and that one has gone since.
    if (!state.global) {
      if (ServiceLocator* container = bootstrapper->Container()) container->ConfigureAsGlobal(bootstrapper->keepAcrossScenes);
    }
  }
  if (!state.global) CreateGlobalObject();
  ServiceLocator* global = state.global.Get();
  if (!global) throw std::logic_error("ServiceLocator.Global: the global locator could not be created");
  return *global;
}

ServiceLocator& ServiceLocator::ForSceneOf(const Engine::Component& component) {
  const Engine::Node* node = component.GetNode();
  Engine::Scene* scene = node ? node->GetScene() : nullptr;
  if (!scene) return Global();
  auto& state = State();
  if (auto found = state.sceneContainers.find(scene); found != state.sceneContainers.end()) {
    ServiceLocator* locator = found->second.Get();
    // A locator asking for its own scene, as Next does, must not get itself back.
    if (locator && locator != &component) return *locator;
  }
  for (Engine::Node* root : scene->RootNodes()) {
    // Only root objects are searched; a scene bootstrapper deeper down is found once it has
    // configured itself.
    auto* sceneBootstrapper = root->GetComponent<ServiceLocatorScene>();
    if (!sceneBootstrapper) continue;
    ServiceLocator* container = sceneBootstrapper->Container();
    if (!container || container == &component) continue;
    // The lookup may come before that object's Awake, so it is configured before its locator is
    // handed out.
    sceneBootstrapper->BootstrapOnDemand();
    return *container;
  }
  return Global();
}

ServiceLocator& ServiceLocator::For(const Engine::Component& component) {
  if (const Engine::Node* node = component.GetNode()) {
    if (ServiceLocator* nearest = node->GetComponentInParent<ServiceLocator>()) return *nearest;
  }
  return ForSceneOf(component);
}

// Gives the next locator to ask, or null at the end of the walk. `visited` holds those already
// asked: if A leads to B and B back to A, the step from B goes to the global locator instead.
ServiceLocator* ServiceLocator::Next(const std::vector<const ServiceLocator*>& visited) {
  auto& state = State();
  if (state.global.Is(this)) return nullptr;
  ServiceLocator* next = nullptr;
  // Starts at the parent, since a search from its own object would find this locator again.
  if (Engine::Node* parent = GetNode()->Parent()) next = parent->GetComponentInParent<ServiceLocator>();
  if (!next) next = &ForSceneOf(*this);
  if (!Visited(visited, next)) return next;
  // A loop among scene locators: go straight to the global one, which ends the walk.
  ServiceLocator& global = Global();
  return Visited(visited, &global) ? nullptr : &global;
}

void ServiceLocator::ConfigureAsGlobal(bool keepAcrossScenes) {
  auto& state = State();
  // The second test asks whether the handle is still alive, not just whether it refers to this
  // locator.
  if (state.global.Is(this) && state.global) {
    Engine::Debug::LogWarning("ServiceLocator.ConfigureAsGlobal: Already configured as global", this);
    return;
  }
  if (state.global) {
    Engine::Debug::LogError("ServiceLocator.ConfigureAsGlobal: Another ServiceLocator is already configured as global", this);
    return;
  }
  state.global = this;
  // Reached only by the locator that took the slot; a refused one stays bound to its scene.
  if (keepAcrossScenes) Engine::SceneManager::DontDestroyOnLoad(GetNode());
}

void ServiceLocator::ConfigureForScene() {
  auto& state = State();
  const Engine::Scene* scene = GetNode()->GetScene();
  auto found = state.sceneContainers.find(scene);
  // An entry whose locator is gone counts as free and is overwritten below.
  if (found != state.sceneContainers.end() && found->second) {
    Engine::Debug::LogError("ServiceLocator.ConfigureForScene: Another ServiceLocator is already configured for this scene",
                            this);
    return;
  }
  state.sceneContainers[scene] = this;
}

void ServiceLocator::OnDestroy() {
  auto& state = State();
  if (state.global.Is(this)) state.global.Reset();
  // Matches by locator, not by current scene, so the entry goes even if the object has since moved
  // to another scene.
  std::erase_if(state.sceneContainers, [this](const auto& entry) { return entry.second.Is(this); });
}

}  // namespace Quarn
