// The engine's world and its frame loop.
#include "Engine/Core/Runtime.h"

#include <algorithm>

#include "Engine/Core/CoroutineScheduler.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Holds the single runtime in a function-local static, so it is set up on first use whatever the
// initialization order of other statics.
std::unique_ptr<Runtime>& Slot() {
  static std::unique_ptr<Runtime> runtime;
  return runtime;
}

void LogHookFailure(const char* what, const std::string& where) {
  Platform::Log::Exception(std::string(what), where);
}

}  // namespace

// Creates the runtime on first use, so a call after Reset builds a fresh world. Use Exists to ask
// without creating one.
Runtime& Runtime::Get() {
  auto& slot = Slot();
  if (!slot) {
    // Static, so the reset callback is registered once, even when the runtime is created again
    // after a Reset.
    static Platform::StaticStateRegistration registration("Engine.Runtime", [] { Runtime::Reset(); },
                                                          Platform::StaticState::WORLD_PHASE);
    slot.reset(new Runtime());
  }
  return *slot;
}

bool Runtime::Exists() { return Slot() != nullptr; }

void Runtime::Reset() {
  auto& slot = Slot();
  if (!slot) return;
  // The dying runtime stays reachable through Get() while its objects are destroyed.
  slot->Teardown();
  // reset() empties the slot before it runs the destructor, so a Get() from a hook at that point
  // would create a second runtime. Running Teardown first lets the hooks run while the slot is
  // still filled.
  slot.reset();
}

// Both starting scenes carry index -1 because no registered definition built them. _activeScene is
// a plain pointer that must follow _activeSceneOwner.
Runtime::Runtime() : _coroutines(std::make_unique<CoroutineScheduler>()) {
  _activeSceneOwner.reset(new Scene(-1, "Untitled", false));
  _activeScene = _activeSceneOwner.get();
  _persistentScene.reset(new Scene(-1, "DontDestroyOnLoad", true));
}

// Covers a runtime destroyed without Reset, for example when the static slot itself goes away.
Runtime::~Runtime() { Teardown(); }

void Runtime::Teardown() {
  // From here on Destroy ignores requests, since the loops below destroy every remaining root
  // anyway.
  _tearingDown = true;
  // The active scene goes before the persistent one, so its OnDestroy hooks can still use
  // persistent objects. Each DestroyNodeNow takes its root out of the list, which is what ends the
  // inner loop.
  for (Scene* scene : {_activeScene, _persistentScene.get()}) {
    if (!scene) continue;
    while (!scene->_roots.empty()) DestroyNodeNow(scene->_roots.back().get());
  }
  if (_coroutines) _coroutines->Clear();
}

std::vector<Scene*> Runtime::LoadedScenes() { return {_activeScene, _persistentScene.get()}; }

int Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
  int id = ++_nextHookId;
  auto& hooks = _hooks[phase];
  // upper_bound places a hook after those of equal order, so ties run in the order they were
  // added. With orders 0, 0, 10 a new hook of order 0 goes in at index 2.
  auto at = std::upper_bound(hooks.begin(), hooks.end(), order, [](int o, const Hook& h) { return o < h.order; });
  hooks.insert(at, {id, order, std::move(hook)});
  return id;
}

void Runtime::RemoveFrameHook(int id) {
  // An id doesn't tell its phase, so every phase is searched. An unknown id changes nothing.
  for (auto& [phase, hooks] : _hooks) {
    std::erase_if(hooks, [id](const Hook& hook) { return hook.id == id; });
  }
}

// Runs one frame: advances the clocks, then goes through the phases in their fixed order. It does
// nothing while paused or when called from inside a running frame, so the clocks stand still
// during a pause.
void Runtime::Frame(double realDeltaSeconds) {
  if (_paused || _inFrame) return;
  _inFrame = true;
  realDeltaSeconds = std::max(0.0, realDeltaSeconds);
  // Limits the step after a long stall; only realtimeSinceStartup gets the full duration. With 0.5
  // s elapsed, a maximum of 0.1 and a time scale of 0.5, unscaledDeltaTime is 0.1, deltaTime is
  // 0.05 and the real clock gains 0.5.
  const double clamped = std::min(realDeltaSeconds, _time.maximumDeltaTime);
  ++_time.frameCount;
  _time.unscaledDeltaTime = clamped;
  _time.deltaTime = clamped * _time.timeScale;
  _time.time += _time.deltaTime;
  _time.unscaledTime += clamped;
  _time.realtimeSinceStartup += realDeltaSeconds;

  // The order matters: Start comes before Update so that a component has started before its first
  // update, and Layout comes before Render.
  for (FramePhase phase : {FramePhase::Input, FramePhase::HostQueue, FramePhase::Clock, FramePhase::Start,
                           FramePhase::Update, FramePhase::Timers, FramePhase::Tweens, FramePhase::LateUpdate,
                           FramePhase::Layout, FramePhase::Render, FramePhase::EndOfFrame}) {
    _phase = phase;
    RunPhase(phase);
  }
  // Cleared before the last scene loads; from here LoadScene acts at once instead of waiting for
  // the frame's end.
  _inFrame = false;
  _phase = FramePhase::Input;
  // Scene loads asked for outside the loop's own steps still happen at the end of this frame.
  ProcessSceneLoads();
}

// Where the engine has work of its own in a phase, that work runs before the phase's hooks.
// RunEndOfFrame calls its hooks itself because they belong in the middle of its steps.
void Runtime::RunPhase(FramePhase phase) {
  switch (phase) {
    case FramePhase::Start:
      RunStarts();
      RunHooks(phase);
      break;
    case FramePhase::Update:
      RunUpdates(false);
      RunHooks(phase);
      break;
    case FramePhase::Timers:
      _coroutines->RunTimers(_time);
      RunHooks(phase);
      break;
    case FramePhase::LateUpdate:
      RunUpdates(true);
      RunHooks(phase);
      break;
    case FramePhase::EndOfFrame:
      RunEndOfFrame();
      break;
    default: RunHooks(phase); break;
  }
}

void Runtime::RunHooks(FramePhase phase) {
  auto it = _hooks.find(phase);
  if (it == _hooks.end() || it->second.empty()) return;
  // Iterates over a copy, so hooks may add or remove hooks. A hook added now first runs in the
  // next pass, and one removed now still finishes this pass.
  auto hooks = it->second;
  for (auto& hook : hooks) {
    try {
      hook.fn();
    } catch (const std::exception& e) {
      LogHookFailure(e.what(), "frame hook");
    }
  }
}

// Keeps an exception in one component's hook from stopping the others: it is logged under the
// component's name and the caller goes on.
void Runtime::CallHook(Component* component, void (Component::*hook)()) {
  try {
    (component->*hook)();
  } catch (const std::exception& e) {
    LogHookFailure(e.what(), component->Name());
  } catch (...) {
    LogHookFailure("unknown exception", component->Name());
  }
}

namespace {

// The component or a node above it is to be destroyed at the end of this frame.
bool DoomedThisFrame(const Component* component) {
  if (component->IsDestroyPending()) return true;
  // Destroy marks only the object it was given, so the ancestors must be checked as well.
  for (const Node* node = component->GetNode(); node; node = node->Parent()) {
    if (node->IsDestroyPending()) return true;
  }
  return false;
}

}  // namespace

void Runtime::RunStarts() {
  // Components that a Start creates are started in the same step. One already being destroyed (a duplicate
  // singleton, say) never starts, nor updates.
  for (int guard = 0; guard < 16 && !_pendingStart.empty(); ++guard) {
    // Moving the queue out lets Start hooks queue new components without disturbing this loop.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (Component* component : pending) {
      // An inactive component drops out of the queue here; AwakeAndEnable queues it again when it
      // is next enabled.
      if (!component->IsAlive() || component->_started || !component->IsActiveAndEnabled()) continue;
      if (DoomedThisFrame(component)) continue;
      // Set before the call, so a component queued twice starts only once.
      component->_started = true;
      CallHook(component, &Component::Start);
    }
  }
}

void Runtime::RunUpdates(bool late) {
  // The count is fixed up front, so components registered during the pass are left out. Going by
  // index stays valid even if the vector reallocates.
  const std::size_t count = _components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _components[i];
    // A null slot belongs to a component destroyed since the last compaction.
    if (!component || !component->_started || !component->IsActiveAndEnabled()) continue;
    CallHook(component, late ? &Component::LateUpdate : &Component::Update);
  }
}

// Destroys come after the end-of-frame coroutines and hooks, which can still use objects marked
// for destruction. Compaction comes last, when no pass over the registry is running.
void Runtime::RunEndOfFrame() {
  _coroutines->RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  ProcessDestroys();
  StepAsyncLoads();
  ProcessSceneLoads();
  CompactComponents();
}

void Runtime::RegisterComponent(Component* component) {
  // The stored index lets UnregisterComponent find the slot without a search.
  component->_registryIndex = _components.size();
  _components.push_back(component);
}

void Runtime::UnregisterComponent(Component* component) {
  const std::size_t index = component->_registryIndex;
  // The slot is emptied, not erased, so the other components' indexes and a running RunUpdates
  // pass stay valid. The comparison makes a repeated call do nothing.
  if (index < _components.size() && _components[index] == component) _components[index] = nullptr;
  if (!_pendingStart.empty()) std::erase(_pendingStart, component);
}

// Closes the gaps in place and keeps the update order: A, null, B becomes A, B with indexes 0 and
// 1. The write position never passes the read position.
void Runtime::CompactComponents() {
  std::size_t kept = 0;
  for (Component* component : _components) {
    if (!component) continue;
    component->_registryIndex = kept;
    _components[kept++] = component;
  }
  _components.resize(kept);
}

void Runtime::AwakeAndEnable(Component* component) {
  if (!component->_awoken) {
    // Set before the call, so Awake runs at most once even if the hook leads back here.
    component->_awoken = true;
    CallHook(component, &Component::Awake);
    if (!component->IsAlive()) return;
  }
  // OnEnable needs the component enabled and its node active in the hierarchy. _enableCalled pairs
  // it with OnDisable, so repeated calls don't fire either hook twice in a row.
  if (component->_enabled && !component->_enableCalled && component->_node->ActiveInHierarchy()) {
    component->_enableCalled = true;
    CallHook(component, &Component::OnEnable);
    // Disabling and enabling again before Start can queue the component twice; RunStarts filters
    // the second entry by _started.
    if (!component->_started) _pendingStart.push_back(component);
  }
}

void Runtime::DisableComponent(Component* component) {
  // A component that never received OnEnable gets no OnDisable.
  if (!component->_enableCalled) return;
  component->_enableCalled = false;
  CallHook(component, &Component::OnDisable);
}

// Only marks and queues the object; ProcessDestroys does the work at the end of the frame. Null,
// dead or already queued objects are ignored.
void Runtime::Destroy(Object* object) {
  if (!object || !object->IsAlive() || object->_destroyPending || _tearingDown) return;
  object->_destroyPending = true;
  _pendingDestroy.emplace_back(object);
}

void Runtime::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    DestroyNodeNow(node);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(component);
  }
}

void Runtime::ProcessDestroys() {
  // Destroys that OnDestroy hooks ask for run in the same step.
  while (!_pendingDestroy.empty()) {
    // The batch is moved out, so Destroy calls from hooks fill a new one that the outer loop picks
    // up.
    auto pending = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    // A Ref whose target already went, such as a child destroyed with its parent earlier in the
    // batch, yields null, which DestroyImmediate ignores.
    for (auto& ref : pending) DestroyImmediate(ref.Get());
  }
}

void Runtime::DestroyComponentNow(Component* component) {
  if (!component->IsAlive()) return;
  DisableComponent(component);
  component->StopAllRoutines();
  // A component that never awoke gets no OnDestroy, so the two hooks stay paired.
  if (component->_awoken) CallHook(component, &Component::OnDestroy);
  if (!component->IsAlive()) return;
  component->MarkDead();
  UnregisterComponent(component);
  Node* node = component->_node;
  auto& list = node->_components;
  auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
  if (it != list.end()) {
    // Moved out first, so the list no longer holds the component when its destructor runs at the
    // end of this block.
    auto owned = std::move(*it);
    list.erase(it);
  }
}

void Runtime::DestroyNodeNow(Node* node) {
  if (!node->IsAlive()) return;
  // Hooks first, for the whole subtree, while everything still reads as alive.
  std::vector<Node*> subtree{node};
  // The list grows while it is read, giving parents before their children, level by level.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Node* child : subtree[i]->Children()) subtree.push_back(child);
  }
  // Disables the whole subtree before the first OnDestroy, so no OnDestroy runs while another
  // component here is still enabled or running routines.
  for (Node* each : subtree) {
    std::vector<Component*> components;
    // A copy, because hooks may change the node's own list.
    for (const auto& component : each->_components) components.push_back(component.get());
    for (Component* component : components) {
      if (!component->IsAlive()) continue;
      DisableComponent(component);
      component->StopAllRoutines();
    }
  }
  for (Node* each : subtree) {
    std::vector<Component*> components;
    for (const auto& component : each->_components) components.push_back(component.get());
    for (Component* component : components) {
      if (component->IsAlive() && component->_awoken) CallHook(component, &Component::OnDestroy);
    }
  }
  if (!node->IsAlive()) return;
  // Empties the registry slots and the start queue before the components are freed, so neither
  // keeps a pointer to them.
  for (Node* each : subtree) {
    for (const auto& component : each->_components) UnregisterComponent(component.get());
  }
  node->MarkAbandoned();
  // Declared outside the branches, so the subtree is freed on return, after the node has left its
  // parent's or scene's list.
  std::unique_ptr<Node> owned;
  if (node->_parent) {
    auto& list = node->_parent->_children;
    auto it = std::find_if(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; });
    owned = std::move(*it);
    list.erase(it);
  } else if (node->_scene) {
    auto& list = node->_scene->_roots;
    auto it = std::find_if(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; });
    if (it != list.end()) {
      owned = std::move(*it);
      list.erase(it);
    }
  }
}

// Components hear of the change before pauseChanged fires. Setting the current value again
// notifies nobody.
void Runtime::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  for (Scene* scene : LoadedScenes()) {
    for (Node* root : scene->RootNodes()) NotifyPause(root, paused);
  }
  pauseChanged.InvokeSafe(paused);
}

void Runtime::NotifyPause(Node* node, bool paused) {
  // An inactive node ends the walk for its whole branch.
  if (!node->IsAlive() || !node->ActiveInHierarchy()) return;
  std::vector<Component*> components;
  for (const auto& component : node->_components) components.push_back(component.get());
  for (Component* component : components) {
    if (!component->IsAlive() || !component->_enabled || !component->_awoken) continue;
    try {
      component->OnApplicationPause(paused);
    } catch (const std::exception& e) {
      LogHookFailure(e.what(), component->Name());
    }
  }
  for (Node* child : node->Children()) NotifyPause(child, paused);
}

// Notifies components and then listeners, once per runtime; it destroys nothing itself.
void Runtime::Quit() {
  if (_quitting) return;
  _quitting = true;
  for (Scene* scene : LoadedScenes()) {
    for (Node* root : scene->RootNodes()) NotifyQuit(root);
  }
  quitting.InvokeSafe();
}

void Runtime::NotifyQuit(Node* node) {
  if (!node->IsAlive() || !node->ActiveInHierarchy()) return;
  std::vector<Component*> components;
  for (const auto& component : node->_components) components.push_back(component.get());
  for (Component* component : components) {
    if (!component->IsAlive() || !component->_enabled || !component->_awoken) continue;
    CallHook(component, &Component::OnApplicationQuit);
  }
  for (Node* child : node->Children()) NotifyQuit(child);
}

// Scenes

void Runtime::RegisterScene(int buildIndex, SceneDefinition definition) {
  // Registering an index again replaces its earlier definition.
  _sceneDefinitions[buildIndex] = std::move(definition);
}

void Runtime::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Platform::Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return;
  }
  _pendingLoads.push_back(buildIndex);
  // Inside a frame the load waits for the end-of-frame step, so the nodes being updated aren't
  // destroyed under the loop.
  if (!_inFrame) ProcessSceneLoads();
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->_buildIndex = buildIndex;
  if (!HasScene(buildIndex)) {
    Platform::Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    // An unknown index gives an operation that is already done, not null; its completed event
    // doesn't fire.
    operation->_done = true;
    return operation;
  }
  _asyncLoads.push_back(operation);
  return operation;
}

void Runtime::StepAsyncLoads() {
  if (_asyncLoads.empty()) return;
  // Only the oldest load advances, by one step per frame. While it waits for allowSceneActivation,
  // later ones wait behind it. The copied pointer keeps the operation alive after it leaves the
  // list.
  auto operation = _asyncLoads.front();
  auto& steps = _sceneDefinitions[operation->_buildIndex].loadSteps;
  if (operation->_nextStep < steps.size()) {
    try {
      steps[operation->_nextStep]();
    } catch (const std::exception& e) {
      LogHookFailure(e.what(), "scene load step");
    }
    // A step that threw still counts as run, so a failing step can't hold up the load.
    ++operation->_nextStep;
  }
  // Exactly 0.9 once every step ran: a computed 0.9 * n / n can land a hair below it.
  operation->_progress = operation->_nextStep >= steps.size()
                             ? 0.9f
                             : 0.9f * static_cast<float>(operation->_nextStep) / static_cast<float>(steps.size());
  if (operation->_nextStep >= steps.size() && operation->allowSceneActivation) {
    _asyncLoads.erase(_asyncLoads.begin());
    ActivateScene(operation->_buildIndex);
    operation->_progress = 1.0f;
    operation->_done = true;
    operation->completed.InvokeSafe();
  }
}

void Runtime::ProcessSceneLoads() {
  // Requests run in order and each replaces the scene before it: with 2 and 5 queued, scene 2 is
  // built and then destroyed for 5.
  while (!_pendingLoads.empty()) {
    int index = _pendingLoads.front();
    _pendingLoads.erase(_pendingLoads.begin());
    ActivateScene(index);
  }
}

void Runtime::ActivateScene(int buildIndex) {
  auto& definition = _sceneDefinitions[buildIndex];
  // The old scene's nodes go first (their OnDestroy hooks run), then the new scene is built.
  std::unique_ptr<Scene> old = std::move(_activeSceneOwner);
  // The new scene is already the active one while the old scene's OnDestroy hooks run.
  _activeSceneOwner.reset(new Scene(buildIndex, definition.name, false));
  _activeScene = _activeSceneOwner.get();
  if (old) {
    // Roots still reach their scene through the old object while they are destroyed.
    while (!old->_roots.empty()) DestroyNodeNow(old->_roots.back().get());
  }
  // If the builder throws, whatever it made so far stays and sceneLoaded still fires. Without a
  // builder the scene starts empty.
  if (definition.build) {
    try {
      definition.build();
    } catch (const std::exception& e) {
      LogHookFailure(e.what(), "scene build " + definition.name);
    }
  }
  sceneLoaded.InvokeSafe(*_activeScene);
}

void Runtime::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  // Persistence applies to whole trees, so passing a child moves its root and everything below it.
  Node* root = node->Root();
  Scene* scene = root->_scene;
  if (!scene || scene == _persistentScene.get()) return;
  auto& list = scene->_roots;
  auto it = std::find_if(list.begin(), list.end(), [root](const auto& n) { return n.get() == root; });
  if (it == list.end()) return;
  // Holds ownership between the two lists; erasing the entry without this move would free the
  // node.
  auto owned = std::move(*it);
  list.erase(it);
  // Only the root stores a scene, so this one change covers the whole subtree.
  root->_scene = _persistentScene.get();
  _persistentScene->_roots.push_back(std::move(owned));
}

// Scene and SceneManager

std::vector<Node*> Scene::RootNodes() const {
  // A snapshot of non-owning pointers, so callers can go through it while hooks add or remove
  // roots.
  std::vector<Node*> out;
  out.reserve(_roots.size());
  for (const auto& root : _roots) out.push_back(root.get());
  return out;
}

void SceneManager::RegisterScene(int buildIndex, SceneDefinition definition) {
  // Like the other static calls here, this goes through Get() and so creates the runtime if there
  // is none.
  Runtime::Get().RegisterScene(buildIndex, std::move(definition));
}
bool SceneManager::HasScene(int buildIndex) { return Runtime::Get().HasScene(buildIndex); }
void SceneManager::LoadScene(int buildIndex) { Runtime::Get().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Runtime::Get().LoadSceneAsync(buildIndex);
}
Scene& SceneManager::ActiveScene() { return Runtime::Get().ActiveScene(); }
Scene& SceneManager::PersistentScene() { return Runtime::Get().PersistentScene(); }
void SceneManager::DontDestroyOnLoad(Node* node) { Runtime::Get().DontDestroyOnLoad(node); }
Event<Scene&>& SceneManager::SceneLoaded() { return Runtime::Get().sceneLoaded; }

// Time

float Time::DeltaTime() { return static_cast<float>(Runtime::Get().TimeData().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Runtime::Get().TimeData().unscaledDeltaTime); }
// A float loses precision as the clock grows: past 65536 s its steps are 1/128 s. GameTimeAsDouble
// avoids that.
float Time::GameTime() { return static_cast<float>(Runtime::Get().TimeData().time); }
double Time::GameTimeAsDouble() { return Runtime::Get().TimeData().time; }
float Time::UnscaledTime() { return static_cast<float>(Runtime::Get().TimeData().unscaledTime); }
double Time::RealtimeSinceStartup() { return Runtime::Get().TimeData().realtimeSinceStartup; }
long long Time::FrameCount() { return Runtime::Get().TimeData().frameCount; }
float Time::TimeScale() { return static_cast<float>(Runtime::Get().TimeData().timeScale); }
// Negative scales become 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Runtime::Get().TimeData().timeScale = std::max(0.0f, scale); }
int Time::TargetFrameRate() { return Runtime::Get().TimeData().targetFrameRate; }
void Time::SetTargetFrameRate(int rate) { Runtime::Get().TimeData().targetFrameRate = rate; }
// Refers to the live state, so the values change with each frame and the reference must not be
// kept past a Reset.
const TimeState& Time::State() { return Runtime::Get().TimeData(); }

}  // namespace Engine
