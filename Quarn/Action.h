// A callback with identity: copies of one Action are one registration target, removable by identity.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Quarn {

// A copyable callback; copies share one identity, so a copy removes what the original added.
// Two Actions made separately from the same lambda are different callbacks.
template <typename... Args>
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}
  template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Action> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_v<F&, Args...>)
  Action(F&& function) : _target(std::make_shared<const std::function<void(Args...)>>(std::forward<F>(function))) {}

  explicit operator bool() const { return _target && *_target; }
  // Calling an unset Action is a failure of the caller's contract, like calling through a null handle.
  void operator()(Args... args) const {
    if (!*this) throw std::logic_error("no handler is set");
    (*_target)(std::forward<Args>(args)...);
  }
  friend bool operator==(const Action& a, const Action& b) { return a._target == b._target; }

 private:
  std::shared_ptr<const std::function<void(Args...)>> _target;
};

}  // namespace Quarn
