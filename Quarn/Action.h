// Callbacks with identity: one Action is one registration target, and an ActionList removes by identity.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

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

// A multicast callback: handlers run in the order added; an empty list counts as no handler at all.
template <typename... Args>
class ActionList {
 public:
  ActionList() = default;
  ActionList(Action<Args...> action) {
    if (action) _actions.push_back(std::move(action));
  }

  void Add(Action<Args...> action) {
    if (action) _actions.push_back(std::move(action));
  }
  // Removes the most recently added registration of `action`; nothing when it is not there.
  void Remove(const Action<Args...>& action) {
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
      if (*it == action) {
        _actions.erase(std::next(it).base());
        return;
      }
    }
  }
  bool Empty() const { return _actions.empty(); }
  std::size_t Count() const { return _actions.size(); }

  // Runs the handlers as they stood at the call (changes made by a handler apply from the next call).
  // A failing handler stops the rest and passes on; an empty list fails as an unset handler does.
  void Invoke(Args... args) const {
    if (_actions.empty()) throw std::logic_error("no handler is set");
    if (_actions.size() == 1) {
      const Action<Args...> only = _actions.front();
      only(args...);
      return;
    }
    const auto snapshot = _actions;
    for (const auto& action : snapshot) action(args...);
  }

 private:
  std::vector<Action<Args...>> _actions;
};

}  // namespace Quarn
