// Node: a named object in a scene with a transform, ordered children and the components it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {

class Component;
class Scene;

// A node owns its children and components through unique_ptr, while _parent and _scene are plain
// back pointers. Freeing a node therefore frees its whole subtree, and code that keeps a Node*
// across frames needs a Ref to notice that. The component lookups below walk these lists directly
// and skip components already marked dead.
class Node final : public Object {
 public:
  // Creates a node under `parent`, or as a root of the active scene.
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;

  // Hierarchy
  Node* Parent() const { return _parent; }
  void SetParent(Node* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return _children.size(); }
  // The index must be below ChildCount(); the vector access does no range check.
  Node* Child(std::size_t index) const { return _children[index].get(); }
  std::vector<Node*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // The last slot is the count minus one: with three siblings this passes 2.
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
  Node* Root();
  // A child by slash-separated path of names ("Panel/Button"); null when missing.
  Node* Find(std::string_view path) const;
  // Slash-separated path from the root.
  std::string Path() const;
  bool IsChildOf(const Node* ancestor) const;
  Scene* GetScene() const;

  // Activation
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Layer (0..31) for ray casts and culling.
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  // Components
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Transform (left-handed, Y up, Z forward)
  const glm::vec3& LocalPosition() const { return _localPosition; }
  const glm::quat& LocalRotation() const { return _localRotation; }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 LossyScale() const;

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  // Bumps whenever this node's world matrix may have changed.
  std::uint64_t TransformVersion() const;

 private:
  // Runtime edits _children, _components and _scene directly when it destroys nodes or moves a
  // root to another scene.
  friend class Runtime;
  friend class Scene;
  explicit Node(std::string name);

  std::size_t SiblingCount() const;
  void AttachComponent(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy(bool parentActive);
  void MarkTransformDirty();
  void MarkAbandoned();

  Node* _parent = nullptr;
  // To find the scene of a deeper node, go up to its root first, as Runtime::DontDestroyOnLoad
  // does.
  Scene* _scene = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  int _layer = 0;

  glm::vec3 _localPosition{0.0f};
  // glm takes w first here, so this is the identity rotation.
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  // Mutable, so that const getters can refresh the cached matrix; it starts dirty because nothing
  // has been computed yet.
  mutable glm::mat4 _localToWorld{1.0f};
  mutable bool _worldDirty = true;
  mutable std::uint64_t _transformVersion = 1;
};

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  // T's constructor runs before the component is attached, so it can't reach its node or sibling
  // components yet.
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move below, which leaves the unique_ptr empty.
  T* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

template <typename T>
T* Node::GetComponent() const {
  for (const auto& component : _components) {
    // The cast also matches classes derived from T, so asking for a base type returns the first
    // fit in list order. A component marked dead but still in the list is passed over.
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive()) return typed;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (const auto& component : _components) {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive()) out.push_back(typed);
  }
  return out;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  // An inactive node hides its whole subtree from the search, not just its own components.
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  // Depth first, own components before children: a match on a grandchild under the first child
  // wins over one on the second child.
  if (auto* own = GetComponent<T>()) return own;
  for (const auto& child : _children) {
    if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // Here too an inactive node ends the search for its branch, which then adds nothing.
  if (!includeInactive && !_activeInHierarchy) return out;
  auto own = GetComponents<T>();
  out.insert(out.end(), own.begin(), own.end());
  for (const auto& child : _children) {
    // The result is in depth-first order: for A with children B and D, and C under B, it lists A,
    // B, C, D.
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <typename T>
T* Node::GetComponentInParent() const {
  // The search starts at this node, not its parent, and takes no account of whether nodes are
  // active.
  for (const Node* node = this; node; node = node->_parent) {
    if (auto* found = node->GetComponent<T>()) return found;
  }
  return nullptr;
}

// Defined here because the body needs the complete Node type. It returns null for a component that
// has no node.
template <typename T>
T* Component::GetComponent() const {
  return _node ? _node->GetComponent<T>() : nullptr;
}

}  // namespace Engine
