// Ref<T>: a weak handle to an engine object that reads empty once its target is destroyed.
#pragma once

#include <memory>
#include <type_traits>

#include "Engine/Core/Object.h"

namespace Engine {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _life(target ? target->Life() : nullptr), _target(target) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : _life(other.LifeBlock()), _target(other.Raw()) {}

  T* Get() const { return _life && _life->alive ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    _life.reset();
    _target = nullptr;
  }

  // Identity, whether or not the target still lives.
  bool Is(const T* other) const { return _target == other && _target != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

  const std::shared_ptr<ObjectLife>& LifeBlock() const { return _life; }
  T* Raw() const { return _target; }

 private:
  std::shared_ptr<ObjectLife> _life;
  T* _target = nullptr;
};

template <typename T>
Ref<T> MakeRef(T* target) {
  return Ref<T>(target);
}

}  // namespace Engine
