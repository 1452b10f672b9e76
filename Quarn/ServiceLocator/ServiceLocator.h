// A component holding one service registry, plus the global locator and the per-scene locators.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/ArgumentException.h"
#include "Quarn/ServiceLocator/ServiceManager.h"

namespace Quarn {

// Services are looked up by the exact type they were registered under (see ServiceManager for what is held
// and for how long). A lookup that misses here climbs to the next locator: the nearest one on a parent
// object, else this object's scene locator, else the global one; the walk ends at the global locator and
// never visits a locator twice.
class ServiceLocator : public Engine::Component {
 public:
  static constexpr std::string_view k_globalServiceLocatorName = "ServiceLocator [Global]";
  // Declared for scene locators; nothing creates one by this name.
  static constexpr std::string_view k_sceneServiceLocatorName = "ServiceLocator [Scene]";

  // The global locator, found or created on first use; it survives scene loads.
  static ServiceLocator& Global();
  // The locator configured for the component's scene (not the component itself), else the global one.
  static ServiceLocator& ForSceneOf(const Engine::Component& component);
  // The nearest locator on the component's object or its parents, else ForSceneOf, else the global one.
  static ServiceLocator& For(const Engine::Component& component);

  template <std::derived_from<IService> T>
  ServiceLocator& Register(T* service) {
    _services.Register<T>(service);
    return *this;
  }
  ServiceLocator& Register(std::type_index type, IService* service) {
    _services.Register(type, service);
    return *this;
  }

  // The service found by the walk; fails with ArgumentException("Could not resolve type 'X'.") otherwise.
  template <std::derived_from<IService> T>
  T* Get() {
    T* service = nullptr;
    if (TryGet(service)) return service;
    throw ArgumentException("Could not resolve type '" + std::string(Platform::Reflection::FullNameOf<T>()) + "'.");
  }

  // The same walk, delivering the service through `service`.
  template <std::derived_from<IService> T>
  ServiceLocator& Get(T*& service) {
    if (TryGet(service)) return *this;
    throw ArgumentException("ServiceLocator.Get: Service of type " + std::string(Platform::Reflection::FullNameOf<T>()) +
                            " not registered");
  }

  template <std::derived_from<IService> T>
  bool TryGet(T*& service) {
    std::vector<const ServiceLocator*> visited;
    for (ServiceLocator* locator = this; locator; locator = locator->Next(visited)) {
      visited.push_back(locator);
      if (locator->_services.TryGet(service)) return true;
    }
    service = nullptr;
    return false;
  }

  ServiceManager& Services() { return _services; }

  // Used by the bootstrappers.
  void ConfigureAsGlobal(bool keepAcrossScenes);
  void ConfigureForScene();

 protected:
  void OnDestroy() override;

 private:
  // The next locator of the walk, skipping those already visited; null after the global one.
  ServiceLocator* Next(const std::vector<const ServiceLocator*>& visited);

  ServiceManager _services;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::ServiceLocator, "Quarn", "ServiceLocator");
