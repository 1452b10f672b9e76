// The search over the modules' types and its cache.
#include "Quarn/console/InterfaceInheritorFinder.h"

#include <map>
#include <string>

#include "Platform/StaticState.h"

namespace Quarn {
namespace {

using Platform::Reflection::TypeRegistry;

// Answers which concrete types implement an interface by filtering the type registry, and
// remembers each answer by interface. A search tries the cache first, then walks the modules in
// turn and stores the combined list.
std::map<std::type_index, std::vector<const Platform::Reflection::TypeInfo*>>& TypeCache() {
  static std::map<std::type_index, std::vector<const Platform::Reflection::TypeInfo*>> cache;
  // The registry's entries go with the same reset, and the cache points into them.
  static Platform::StaticStateRegistration reset("Quarn.InterfaceInheritorFinder", [] { TypeCache().clear(); });
  return cache;
}

}  // namespace

std::vector<const Platform::Reflection::TypeInfo*> InterfaceInheritorFinder::FindAllInheritorsOf(std::type_index interfaceType) {
  auto& cache = TypeCache();
  // The list is returned as a copy, so a caller may change it without touching the cache.
  if (const auto found = cache.find(interfaceType); found != cache.end()) return found->second;
  std::vector<const TypeInfo*> types;
  for (const auto& module : TypeRegistry::Modules()) ProcessAssembly(module, interfaceType, types);
  // An empty result is stored too, so types registered afterwards stay unseen until the cache is
  // cleared.
  cache[interfaceType] = types;
  return types;
}

void InterfaceInheritorFinder::ProcessAssembly(const Platform::Reflection::ModuleInfo& module, std::type_index interfaceType,
                                               std::vector<const TypeInfo*>& list) {
  // A failed module does not stop the search of the others. Since the result is cached, its
  // warning comes once per interface searched, not at every lookup.
  if (!module.failure.empty()) {
    Engine::Debug::LogWarning("Could not load types from assembly " + module.name + ": " + module.failure);
    return;
  }
  for (const TypeInfo* type : TypeRegistry::TypesOf(module.name)) {
    if (IsValidInheritor(*type, interfaceType)) list.push_back(type);
  }
}

bool InterfaceInheritorFinder::IsValidInheritor(const TypeInfo& type, std::type_index interfaceType) {
  // The type's own flags are tested before the registry is asked, so abstract types cost no
  // lookup.
  return type.type != interfaceType && !type.isAbstract && !type.isInterface &&
         TypeRegistry::Implements(type.type, interfaceType);
}

void InterfaceInheritorFinder::ClearCache() { TypeCache().clear(); }

// Both catch branches of CreateInstance report here and then yield null, so one failing
// constructor does not keep the remaining types from being created.
void InterfaceInheritorFinder::WarnNotCreated(const TypeInfo& type, const char* message) {
  Engine::Debug::LogWarning("Could not create instance of " + type.bareName + ": " + message);
}

}  // namespace Quarn
