// The registry of service objects, keyed by the exact type each was registered under.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Object.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/ServiceLocator/IService.h"

namespace Quarn {

// Holds services without owning them: a service that is an engine object (a component) is watched through
// its liveness block, and once destroyed counts as missing (lookups miss it, a new registration takes its
// key); any other service object must outlive its registration, as services do for the whole run.
class ServiceManager {
 public:
  // Adds `service` under T. A key already taken: an error line, and the first service stays.
  // A null service is refused with an error line and registers nothing.
  template <std::derived_from<IService> T>
  ServiceManager& Register(T* service) {
    return Add(typeid(T), Platform::Reflection::FullNameOf<T>(), service);
  }

  // Adds `service` under the run-time type `type`. The object must be an instance of `type` as the type
  // registry knows it (its dynamic type is `type` or lists it among its interfaces); otherwise, and for a
  // null service, fails with ArgumentException("Type of service does not match type of service interface",
  // "service") and registers nothing.
  ServiceManager& Register(std::type_index type, IService* service);

  // True and the service as a T when T is registered (and, for an engine object, still alive).
  template <std::derived_from<IService> T>
  bool TryGet(T*& service) const {
    service = Find<T>();
    return service != nullptr;
  }

  // The service registered under T; fails with ArgumentException when there is none.
  template <std::derived_from<IService> T>
  T* Get() const {
    if (T* service = Find<T>()) return service;
    throw ArgumentException("ServiceManager.Get: Service of type " + std::string(Platform::Reflection::FullNameOf<T>()) +
                            " not registered");
  }

  // The live registered services, in registration order.
  std::vector<IService*> RegisteredServices() const;

 private:
  struct Entry {
    IService* object = nullptr;
    std::shared_ptr<Engine::ObjectLife> life;  // set when the service is an engine object
    bool IsLive() const { return object && (!life || life->alive); }
  };

  ServiceManager& Add(std::type_index type, std::string_view fullName, IService* service);
  IService* FindObject(std::type_index type) const;

  template <typename T>
  T* Find() const {
    // The key is exact; the cast only recovers the interface from the stored root.
    return dynamic_cast<T*>(FindObject(typeid(T)));
  }

  std::unordered_map<std::type_index, Entry> _services;
  std::vector<std::type_index> _order;
};

}  // namespace Quarn
