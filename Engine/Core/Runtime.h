// The engine's world: scenes and objects, the frame loop in its fixed order, time and lifecycle.
//
// Frame order (relied on by tests):
//   1 Input  2 HostQueue  3 Clock  4 Start  5 Update  6 Timers (scheduler timeouts, routine
//   resumptions)  7 Tweens  8 LateUpdate  9 Layout  10 Render  11 EndOfFrame (end-of-frame waits,
//   then destroys, then pending scene loads).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"

namespace Engine {

enum class FramePhase { Input, HostQueue, Clock, Start, Update, Timers, Tweens, LateUpdate, Layout, Render, EndOfFrame };

class CoroutineScheduler;

class Runtime {
 public:
  // The live runtime, created on first use; Reset() destroys it (registered with the static-state hub).
  static Runtime& Get();
  static bool Exists();
  static void Reset();
  ~Runtime();

  // Runs one frame with the given real time since the last one. Does nothing while paused.
  void Frame(double realDeltaSeconds);
  bool InFrame() const { return _inFrame; }
  FramePhase Phase() const { return _phase; }

  // Extra work at a phase: lower `order` first, then in the order added. Answers an id for RemoveFrameHook.
  static constexpr int HOOK_ORDER_INPUT_DEVICE = -100;  // the input state itself
  static constexpr int HOOK_ORDER_DEVELOPER = -50;      // developer panels take the pointer before the game UI
  int AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
  void RemoveFrameHook(int id);

  TimeState& TimeData() { return _time; }
  CoroutineScheduler& Coroutines() { return *_coroutines; }

  // Lifecycle: pause stops the loop from ticking; quit notifies every component once.
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }
  void Quit();
  bool IsQuitting() const { return _quitting; }
  Event<bool> pauseChanged;
  Event<> quitting;

  void Destroy(Object* object);
  void DestroyImmediate(Object* object);

  template <typename T>
  T* FindFirstObjectOfType(bool includeInactive = false);
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Scenes
  void RegisterScene(int buildIndex, SceneDefinition definition);
  bool HasScene(int buildIndex) const { return _sceneDefinitions.count(buildIndex) > 0; }
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  Scene& ActiveScene() { return *_activeScene; }
  Scene& PersistentScene() { return *_persistentScene; }
  void DontDestroyOnLoad(Node* node);
  Event<Scene&> sceneLoaded;
  // Every scene in search order: the active one, then the persistent one.
  std::vector<Scene*> LoadedScenes();

 private:
  friend class Node;
  friend class Component;
  Runtime();
  void Teardown();

  void RunPhase(FramePhase phase);
  void RunHooks(FramePhase phase);
  void RunStarts();
  void RunUpdates(bool late);
  void RunEndOfFrame();
  void ProcessDestroys();
  void ProcessSceneLoads();
  void StepAsyncLoads();
  void ActivateScene(int buildIndex);

  // Node and component lifecycle, called by Node.
  void RegisterComponent(Component* component);
  void UnregisterComponent(Component* component);
  void CompactComponents();
  void AwakeAndEnable(Component* component);
  void DisableComponent(Component* component);
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* component);
  void CallHook(Component* component, void (Component::*hook)());
  void NotifyPause(Node* node, bool paused);
  void NotifyQuit(Node* node);

  template <typename T>
  static void Collect(Node* node, bool includeInactive, std::vector<T*>& out, bool firstOnly);

  TimeState _time;
  std::unique_ptr<CoroutineScheduler> _coroutines;
  bool _inFrame = false;
  FramePhase _phase = FramePhase::Input;
  bool _paused = false;
  bool _quitting = false;
  bool _tearingDown = false;

  struct Hook {
    int id;
    int order;
    std::function<void()> fn;
  };
  std::map<FramePhase, std::vector<Hook>> _hooks;
  int _nextHookId = 0;

  std::vector<Component*> _components;  // every attached component, in creation order (null when gone)
  std::vector<Component*> _pendingStart;
  std::vector<Ref<Object>> _pendingDestroy;

  std::map<int, SceneDefinition> _sceneDefinitions;
  std::unique_ptr<Scene> _activeSceneOwner;
  Scene* _activeScene = nullptr;
  std::unique_ptr<Scene> _persistentScene;
  std::vector<int> _pendingLoads;
  std::vector<std::shared_ptr<AsyncOperation>> _asyncLoads;
};

// Free shorthands on the live runtime.
inline void Destroy(Object* object) { Runtime::Get().Destroy(object); }
inline void DestroyImmediate(Object* object) { Runtime::Get().DestroyImmediate(object); }
template <typename T>
T* FindFirstObjectOfType(bool includeInactive = false) {
  return Runtime::Get().FindFirstObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::Get().FindObjectsOfType<T>(includeInactive);
}

template <typename T>
void Runtime::Collect(Node* node, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
  if (!node->IsAlive() || (!includeInactive && !node->ActiveInHierarchy())) return;
  for (const auto& component : node->Components()) {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive()) {
      out.push_back(typed);
      if (firstOnly) return;
    }
  }
  for (std::size_t i = 0; i < node->ChildCount(); ++i) {
    Collect(node->Child(i), includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T>
T* Runtime::FindFirstObjectOfType(bool includeInactive) {
  std::vector<T*> found;
  for (Scene* scene : LoadedScenes()) {
    for (Node* root : scene->RootNodes()) {
      Collect(root, includeInactive, found, true);
      if (!found.empty()) return found.front();
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  for (Scene* scene : LoadedScenes()) {
    for (Node* root : scene->RootNodes()) Collect(root, includeInactive, found, false);
  }
  return found;
}

}  // namespace Engine
