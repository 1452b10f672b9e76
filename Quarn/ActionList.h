// A multicast callback: handlers run in the order added and are removed by identity.
#pragma once

#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Quarn/Action.h"

namespace Quarn {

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
