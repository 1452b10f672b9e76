// Service registry: registration rules and lookups.
#include "Quarn/ServiceLocator/ServiceManager.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Platform/Reflection/TypeRegistry.h"

namespace Quarn {
namespace {

// The type's full name as the registry knows it (types registered at run time need an entry anyway).
std::string FullNameOf(std::type_index type) {
  // The name only feeds the error lines in Add, so a type without an entry gets a substitute text
  // instead of a failure.
  const auto* info = Platform::Reflection::TypeRegistry::Find(type);
  return info ? info->fullName : std::string("(a type without a registry entry)");
}

}  // namespace

ServiceManager& ServiceManager::Register(std::type_index type, IService* service) {
  // The null test must come first because the instance check dereferences the service. A null
  // therefore throws here and never reaches the logging branch in Add, which serves the template
  // overload.
  if (!service || !Platform::Reflection::TypeRegistry::IsInstanceOf(*service, type)) {
    throw ArgumentException("Type of service does not match type of service interface", "service");
  }
  return Add(type, FullNameOf(type), service);
}

ServiceManager& ServiceManager::Add(std::type_index type, std::string_view fullName, IService* service) {
  if (!service) {
    Engine::Debug::LogError("ServiceManager.Register: Service of type " + std::string(fullName) +
                            " is null and was not registered");
    return *this;
  }
  auto found = _services.find(type);
  // Registering the same live pointer twice also ends here, with an error line and no change.
  if (found != _services.end() && found->second.IsLive()) {
    Engine::Debug::LogError("ServiceManager.Register: Service of type " + std::string(fullName) + " already registered");
    return *this;
  }
  Entry entry;
  entry.object = service;
  // For a service that is no engine object the cast gives null, life stays empty and IsLive holds
  // for as long as the entry exists.
  if (const auto* object = dynamic_cast<const Engine::Object*>(service)) entry.life = object->Life();
  // A type enters _order only together with a new map key, so it is listed once. If A and B are
  // registered and a destroyed A is replaced, the order remains A, B.
  if (found == _services.end()) {
    _services.emplace(type, std::move(entry));
    _order.push_back(type);
  } else {
    found->second = std::move(entry);  // the destroyed service's key goes to the new one
  }
  return *this;
}

// A destroyed service's entry is hidden here, not erased.
IService* ServiceManager::FindObject(std::type_index type) const {
  auto found = _services.find(type);
  return found != _services.end() && found->second.IsLive() ? found->second.object : nullptr;
}

std::vector<IService*> ServiceManager::RegisteredServices() const {
  std::vector<IService*> services;
  for (const auto& type : _order) {
    if (IService* object = FindObject(type)) services.push_back(object);
  }
  return services;
}

}  // namespace Quarn
