// Scenes: registered by build index as builder functions, loaded whole or in the background.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"

namespace Engine {

class Node;

class Scene {
 public:
  int BuildIndex() const { return _buildIndex; }
  const std::string& Name() const { return _name; }
  bool IsPersistent() const { return _persistent; }
  std::vector<Node*> RootNodes() const;
  std::size_t RootCount() const { return _roots.size(); }

 private:
  friend class Runtime;
  friend class Node;
  Scene(int buildIndex, std::string name, bool persistent)
      : _buildIndex(buildIndex), _name(std::move(name)), _persistent(persistent) {}
  int _buildIndex;
  std::string _name;
  bool _persistent;
  std::vector<std::unique_ptr<Node>> _roots;
};

struct SceneDefinition {
  std::string name;
  // Work done before activation, one step per frame of a background load (assets, caches).
  std::vector<std::function<void()>> loadSteps;
  // Builds the scene's nodes into the (new, active) scene.
  std::function<void()> build;
};

// A background scene load. Progress runs to 0.9 while loading; activation waits for allowSceneActivation.
class AsyncOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool allowSceneActivation = true;
  Event<> completed;

 private:
  friend class Runtime;
  float _progress = 0;
  bool _done = false;
  std::size_t _nextStep = 0;
  int _buildIndex = -1;
};

// Static front of the runtime's scene management.
class SceneManager {
 public:
  static void RegisterScene(int buildIndex, SceneDefinition definition);
  static bool HasScene(int buildIndex);
  // Replaces the non-persistent nodes at the end of the frame (at once outside a frame).
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& ActiveScene();
  static Scene& PersistentScene();
  // Moves the node's root into the persistent scene.
  static void DontDestroyOnLoad(Node* node);
  static Event<Scene&>& SceneLoaded();
};

}  // namespace Engine
