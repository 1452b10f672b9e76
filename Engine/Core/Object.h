// Base of every engine object (nodes and components): a name, an id, and a liveness block for Ref<T>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectLife {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& Name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }
  std::uint64_t InstanceId() const { return _instanceId; }

  // True until the object is actually destroyed (a pending end-of-frame destroy still counts as alive).
  bool IsAlive() const { return _life->alive; }
  bool IsDestroyPending() const { return _destroyPending; }
  const std::shared_ptr<ObjectLife>& Life() const { return _life; }

 protected:
  void MarkDead() { _life->alive = false; }
  std::string _name;

 private:
  friend class Runtime;
  friend class Node;
  std::shared_ptr<ObjectLife> _life;
  std::uint64_t _instanceId;
  bool _destroyPending = false;
};

}  // namespace Engine
