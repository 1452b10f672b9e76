// Component: the unit of behaviour on a node, with the engine's lifecycle hooks and routines.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

namespace Engine {

class Node;

class Component : public Object {
 public:
  ~Component() override;

  Node* GetNode() const { return _node; }
  const std::string& Name() const override;
  void SetName(std::string name) override;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // Starts a routine owned by this component: it runs at once up to its first wait and stops
  // when the component is destroyed or its node deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  // Hooks, called by the engine. Awake runs inside AddComponent when the node is active, else at
  // its first activation; Start runs before the first Update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Node;
  friend class Runtime;
  friend class CoroutineScheduler;
  Node* _node = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable did not yet
  std::size_t _registryIndex = 0;  // place in the runtime's list of components
  std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace Engine

// Node completes this header (it defines GetComponent).
#include "Engine/Core/Node.h"
