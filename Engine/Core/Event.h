// Event<Args...>: the one multicast delegate type, with connection tokens; invoked over a snapshot.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Log.h"

namespace Engine {

namespace detail {
struct EventSlotBase {
  std::uint64_t id = 0;
  bool removed = false;
};
struct EventControl {
  virtual ~EventControl() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Token of one subscription. Disconnect() is safe after the event is gone.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventControl> control, std::uint64_t id) : _control(std::move(control)), _id(id) {}
  void Disconnect() {
    if (auto control = _control.lock()) control->Remove(_id);
    _control.reset();
  }
  bool Connected() const { return !_control.expired(); }

 private:
  std::weak_ptr<detail::EventControl> _control;
  std::uint64_t _id = 0;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : _connection(std::move(connection)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : _connection(std::move(other._connection)) { other._connection = {}; }
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      _connection.Disconnect();
      _connection = std::move(other._connection);
      other._connection = {};
    }
    return *this;
  }
  ScopedConnection& operator=(Connection connection) {
    _connection.Disconnect();
    _connection = std::move(connection);
    return *this;
  }
  ~ScopedConnection() { _connection.Disconnect(); }
  void Disconnect() { _connection.Disconnect(); }
  bool Connected() const { return _connection.Connected(); }

 private:
  Connection _connection;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _control(std::make_shared<Control>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Connection Connect(Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->id = ++_control->nextId;
    slot->handler = std::move(handler);
    _control->slots.push_back(slot);
    return Connection(_control, slot->id);
  }
  Connection operator+=(Handler handler) { return Connect(std::move(handler)); }

  bool HasHandlers() const { return !_control->slots.empty(); }
  std::size_t Count() const { return _control->slots.size(); }
  void Clear() {
    for (auto& slot : _control->slots) slot->removed = true;
    _control->slots.clear();
  }

  // Calls every handler of the snapshot taken at the call, skipping those removed meanwhile.
  // A throwing handler stops the invocation and the failure passes to the caller.
  void Invoke(Args... args) const {
    auto snapshot = _control->slots;
    for (auto& slot : snapshot) {
      if (!slot->removed) slot->handler(args...);
    }
  }

  // As Invoke, but a throwing handler is logged as an exception line and the rest still run.
  void InvokeSafe(Args... args) const {
    auto snapshot = _control->slots;
    for (auto& slot : snapshot) {
      if (slot->removed) continue;
      try {
        slot->handler(args...);
      } catch (const std::exception& e) {
        Platform::Log::Exception(e.what());
      } catch (...) {
        Platform::Log::Exception("unknown exception in event handler");
      }
    }
  }

 private:
  struct Slot : detail::EventSlotBase {
    Handler handler;
  };
  struct Control : detail::EventControl {
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t nextId = 0;
    void Remove(std::uint64_t id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if ((*it)->id == id) {
          (*it)->removed = true;
          slots.erase(it);
          return;
        }
      }
    }
  };
  std::shared_ptr<Control> _control;
};

}  // namespace Engine
