// One callback event of the simulated mediation SDK: listeners added for the run, called in the order
// added over a snapshot; a listener that throws is logged and the others still run.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/ErrorText.h"
#include "Platform/Log.h"

namespace Platform::Sdk::Mediation {

template <typename... Args>
class Callbacks {
 public:
  using Listener = std::function<void(Args...)>;

  // `name` names the event in the line logged when a listener throws.
  explicit Callbacks(std::string_view name = {}) : _name(name) {}

  // An empty listener is ignored.
  void Add(Listener listener) {
    if (listener) _listeners.push_back(std::move(listener));
  }
  std::size_t Count() const { return _listeners.size(); }

  void Invoke(Args... args) const {
    const std::vector<Listener> snapshot = _listeners;
    for (const auto& listener : snapshot) {
      try {
        listener(args...);
      } catch (...) {
        Log::Exception(ErrorText::Message(std::current_exception()), _name);
      }
    }
  }

 private:
  std::string_view _name;
  std::vector<Listener> _listeners;
};

}  // namespace Platform::Sdk::Mediation
