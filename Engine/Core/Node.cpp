// Node: hierarchy, activation and transform.
#include "Engine/Core/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

// Maintains the scene tree and two cached values that depend on it: whether a node is active along
// with its ancestors, and its world matrix. Each node is owned by its parent's _children or, at
// the top, by the scene's _roots, so moving a node means moving that pointer. Transform and order
// changes go through MarkTransformDirty, which flags the subtree, and LocalToWorld rebuilds
// matrices on demand. Activity changes go through RefreshActiveInHierarchy, which informs the
// runtime and stops routines.
Node::Node(std::string name) { _name = std::move(name); }

Node::~Node() {
  // Children and components go first, while this node still reads as alive to them.
  _children.clear();
  _components.clear();
  MarkDead();
}

Node* Node::Create(std::string name, Node* parent) {
  auto& runtime = Runtime::Get();
  std::unique_ptr<Node> owned(new Node(std::move(name)));
  Node* node = owned.get();
  if (parent) {
    node->_parent = parent;
    // Copied directly, without runtime calls, since the new node has no components or children
    // yet.
    node->_activeInHierarchy = parent->_activeInHierarchy;
    parent->_children.push_back(std::move(owned));
  } else {
    Scene& scene = runtime.ActiveScene();
    node->_scene = &scene;
    scene._roots.push_back(std::move(owned));
  }
  return node;
}

// Returns a copy of the list, so callers can change the hierarchy while walking it; the pointers
// don't keep the children alive.
std::vector<Node*> Node::Children() const {
  std::vector<Node*> out;
  out.reserve(_children.size());
  for (const auto& child : _children) out.push_back(child.get());
  return out;
}

Scene* Node::GetScene() const {
  const Node* node = this;
  while (node->_parent) node = node->_parent;
  return node->_scene;
}

Node* Node::Root() {
  Node* node = this;
  while (node->_parent) node = node->_parent;
  return node;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* node = this; node; node = node->_parent) {
    if (node == ancestor) return true;
  }
  return false;
}

// Goes down one name per slash and takes the first child that matches: "Body/Arm" looks for Body
// among the children, then Arm among Body's. An empty path gives the node itself.
Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    auto name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Node* next = nullptr;
    for (const auto& child : node->_children) {
      if (child->Name() == name) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<Node*>(node);
}

// Begins with the root's own name, whereas Find expects names starting below the node it is called
// on.
std::string Node::Path() const {
  if (!_parent) return _name;
  return _parent->Path() + "/" + _name;
}

namespace {
// Returns list.size() when the item is absent.
template <typename Owner>
std::size_t IndexIn(const std::vector<std::unique_ptr<Owner>>& list, const Owner* item) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == item) return i;
  }
  return list.size();
}
}  // namespace

std::size_t Node::SiblingCount() const {
  if (_parent) return _parent->_children.size();
  return _scene ? _scene->_roots.size() : 1;
}

int Node::SiblingIndex() const {
  if (_parent) return static_cast<int>(IndexIn(_parent->_children, this));
  return _scene ? static_cast<int>(IndexIn(_scene->_roots, this)) : 0;
}

void Node::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  std::size_t from = IndexIn(list, this);
  if (from == list.size()) return;
  // An index out of range goes to the nearest end: in a list of four, -5 becomes 0 and 99 becomes
  // 3.
  std::size_t to = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
  if (from == to) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + static_cast<long>(from));
  // After the erase, `to` is the final place: moving A to 2 in A B C D gives B C D, then B C A D.
  list.insert(list.begin() + static_cast<long>(to), std::move(owned));
  MarkTransformDirty();  // draw order is part of what renderers cache
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world matrix and the scene must be taken before relinking, as both are found through
  // _parent.
  const glm::mat4 world = LocalToWorld();
  Scene* scene = GetScene();

  auto& from = _parent ? _parent->_children : scene->_roots;
  std::size_t index = IndexIn(from, this);
  // Holds the node between the two lists; erasing the entry while it still owned the node would
  // destroy it.
  std::unique_ptr<Node> owned = std::move(from[index]);
  from.erase(from.begin() + static_cast<long>(index));

  _parent = parent;
  if (parent) {
    _scene = nullptr;
    parent->_children.push_back(std::move(owned));
  } else {
    _scene = scene;
    scene->_roots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    // Solves parent * local = world for local: a node at x = 5 put under an unrotated, unscaled
    // parent at x = 2 gets local x = 3.
    const glm::mat4 local = parent ? glm::inverse(parent->LocalToWorld()) * world : world;
    Decompose(local, _localPosition, _localRotation, _localScale);
  }
  MarkTransformDirty();
  RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
  const bool active = parentActive && _activeSelf;
  // The children depend on this node only through this value, so if it is unchanged the whole
  // subtree can be skipped.
  if (active == _activeInHierarchy) return;
  // Set before the runtime calls, since StartRoutine and IsActiveAndEnabled read it and must see
  // the new state.
  _activeInHierarchy = active;
  auto& runtime = Runtime::Get();
  std::vector<Component*> components;
  // Copied so that a component attached during the calls below can't invalidate the walk.
  for (const auto& component : _components) components.push_back(component.get());
  for (Component* component : components) {
    if (!component->IsAlive()) continue;
    if (active) {
      runtime.AwakeAndEnable(component);
    } else {
      runtime.DisableComponent(component);
      component->StopAllRoutines();
    }
  }
  for (Node* child : Children()) child->RefreshActiveInHierarchy(_activeInHierarchy);
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The node link is set before the component is enabled, because StartRoutine refuses a component
  // without a node.
  raw->_node = this;
  _components.push_back(std::move(component));
  auto& runtime = Runtime::Get();
  runtime.RegisterComponent(raw);
  if (_activeInHierarchy) runtime.AwakeAndEnable(raw);
}

void Node::SetLocalPosition(const glm::vec3& position) {
  _localPosition = position;
  MarkTransformDirty();
}

void Node::SetLocalRotation(const glm::quat& rotation) {
  _localRotation = rotation;
  MarkTransformDirty();
}

void Node::SetLocalScale(const glm::vec3& scale) {
  _localScale = scale;
  MarkTransformDirty();
}

glm::vec3 Node::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

glm::vec3 Node::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Node::SetPosition(const glm::vec3& position) {
  SetLocalPosition(_parent ? glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(position, 1)) : position);
}

glm::quat Node::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Node::SetRotation(const glm::quat& rotation) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

// Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about Z still reports (2, 1, 1), though its own Y axis is the stretched one.
glm::vec3 Node::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

const glm::mat4& Node::LocalToWorld() const {
  if (_worldDirty) {
    // Scale applies first, then rotation, then translation. The parent's call below brings its own
    // matrix up to date first, so stale ancestors are rebuilt on the way.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
    _worldDirty = false;
  }
  return _localToWorld;
}

glm::mat4 Node::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Node::TransformPoint(const glm::vec3& local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1)); }

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

// Uses rotation alone, so position and scale don't affect the result and the vector keeps its
// length.
glm::vec3 Node::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Node::InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

void Node::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 direction = target - Position();
  // A target at the node's own position gives no direction to normalize, so the rotation stays as
  // it was.
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

std::uint64_t Node::TransformVersion() const { return _transformVersion; }

void Node::MarkTransformDirty() {
  _worldDirty = true;
  ++_transformVersion;
  // Goes down even if a child is already dirty, because its version must also rise with each
  // change of an ancestor.
  for (auto& child : _children) child->MarkTransformDirty();
}

// Only marks: the subtree stays allocated and linked, with components and children marked before
// the node itself.
void Node::MarkAbandoned() {
  for (auto& component : _components) component->MarkDead();
  for (auto& child : _children) child->MarkAbandoned();
  MarkDead();
}

}  // namespace Engine
