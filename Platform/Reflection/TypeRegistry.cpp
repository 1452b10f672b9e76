// Storage and lookups of the reflection registry.
#include "Platform/Reflection/TypeRegistry.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>
#include <unordered_map>

#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Platform::Reflection {
namespace {

// Deeper than any real hierarchy; stops a hand-made entry that lists itself through another from looping.
constexpr int MAX_DEPTH = 32;

// Stores one TypeInfo per C++ type and answers lookups, subtype questions and pointer conversions
// from those entries. RegisterModule sets the current module while a module's function runs, and
// Register stamps that name on each entry it adds. Implements and Cast walk the interface lists,
// finding each further step through the entry of the type just reached. One non-recursive mutex
// guards all of this: the functions ending in Locked expect it held, while the public ones take it
// themselves and must not be called under it.
struct Registry {
  std::mutex mutex;
  std::vector<std::unique_ptr<TypeInfo>> entries;  // registration order; unique_ptr keeps addresses stable
  // Borrows its pointers from `entries`, so the two must be filled and cleared together.
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::vector<ModuleInfo> modules;  // load order
  std::string currentModule;        // the module whose registration function runs now
};

Registry& TheRegistry() {
  // Built on first use, so types can be registered during static initialisation. The static after
  // it is also built once, and its action empties the registry but keeps the object.
  static Registry registry;
  static StaticStateRegistration reset("Platform.Reflection.TypeRegistry", [] { TypeRegistry::Reset(); });
  return registry;
}

const TypeInfo* FindLocked(const Registry& registry, std::type_index type) {
  const auto found = registry.byType.find(type);
  return found == registry.byType.end() ? nullptr : found->second;
}

bool ImplementsLocked(const Registry& registry, std::type_index type, std::type_index target, int depth) {
  // Compared before the lookup, so a target that appears in an interface list matches even without
  // an entry of its own.
  if (type == target) return true;
  if (depth >= MAX_DEPTH) return false;
  const TypeInfo* info = FindLocked(registry, type);
  if (!info) return false;
  // Depth first: if A lists B and B lists C, asking whether A implements C visits A at depth 0, B
  // at 1 and C at 2. An empty list answers false.
  return std::any_of(info->interfaces.begin(), info->interfaces.end(), [&](std::type_index base) {
    return ImplementsLocked(registry, base, target, depth + 1);
  });
}

// The first entry, in registration order, whose name field holds `name`.
const TypeInfo* FindFirstNamed(std::string TypeInfo::*field, std::string_view name) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const auto& entry : registry.entries) {
    // The member pointer lets the full-name and bare-name lookups share this loop.
    if ((*entry).*field == name) return entry.get();
  }
  return nullptr;
}

// Moves the pointer one listed base at a time, because an entry's upcast knows only its direct
// bases. With A listing B and B listing C, a cast from A to C runs A's upcast to B, then B's to C,
// and each may shift the address.
void* CastLocked(const Registry& registry, void* object, std::type_index type, std::type_index target, int depth) {
  if (type == target) return object;
  if (depth >= MAX_DEPTH) return nullptr;
  const TypeInfo* info = FindLocked(registry, type);
  if (!info || !info->upcast) return nullptr;
  for (const std::type_index base : info->interfaces) {
    // Leaves out branches that cannot reach the target before converting anything.
    if (!ImplementsLocked(registry, base, target, depth + 1)) continue;
    // Runs under the registry lock, so an upcast must not call the registry. A null here or from
    // the deeper walk moves on to the next base, so one broken path does not hide another.
    if (void* converted = info->upcast(object, base)) {
      if (void* result = CastLocked(registry, converted, base, target, depth + 1)) return result;
    }
  }
  return nullptr;
}

}  // namespace

bool TypeRegistry::Register(TypeInfo info) {
  // typeid(void) is what a TypeInfo holds until its type is set.
  if (info.type == typeid(void) || info.fullName.empty() || info.bareName.empty()) {
    Log::Error("Reflection: a type entry without a type or a name was not registered");
    return false;
  }
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // A repeat of the same type is refused without a log line, so a module's function can run twice.
  if (registry.byType.count(info.type) > 0) return false;
  for (const auto& entry : registry.entries) {
    if (entry->fullName == info.fullName) {
      Log::Error("Reflection: the type name \"" + info.fullName + "\" is taken by another type; the second was not registered");
      return false;
    }
  }
  // A type is trivially an instance of itself; listing it would only make the interface walk loop.
  std::erase(info.interfaces, info.type);
  // Replaces whatever the caller put there; empty when no module function is running.
  info.module = registry.currentModule;
  auto& stored = registry.entries.emplace_back(std::make_unique<TypeInfo>(std::move(info)));
  // `info` has been moved from, so the key comes from the stored entry. Its address survives
  // growth of the vector, which lets the index keep a raw pointer.
  registry.byType.emplace(stored->type, stored.get());
  return true;
}

void TypeRegistry::RegisterModule(const std::string& name, const std::function<void()>& registerTypes) {
  auto& registry = TheRegistry();
  std::string outer;
  {
    std::lock_guard lock(registry.mutex);
    const bool known = std::any_of(registry.modules.begin(), registry.modules.end(),
                                   [&](const ModuleInfo& module) { return module.name == name; });
    if (!known) registry.modules.push_back({name, {}});
    // Remembers the enclosing module for nested calls: if A's function registers module B, `outer`
    // holds A, and A's later types are stamped with A again.
    outer = std::exchange(registry.currentModule, name);
  }
  std::string failure;
  try {
    // Called without the lock, because the function calls Register, which takes the same mutex.
    // With an empty function the module is still listed, just without types.
    if (registerTypes) registerTypes();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  {
    std::lock_guard lock(registry.mutex);
    registry.currentModule = outer;
    for (auto& module : registry.modules) {
      // Written on success too, so a second run that succeeds clears the failure of the first.
      if (module.name == name) module.failure = failure;
    }
  }
  if (!failure.empty()) Log::Error("Reflection: the module " + name + " failed to register its types: " + failure);
}

std::vector<ModuleInfo> TypeRegistry::Modules() {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.modules;
}

std::vector<const TypeInfo*> TypeRegistry::TypesOf(std::string_view module) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<const TypeInfo*> types;
  for (const auto& entry : registry.entries) {
    // An empty module name selects the types registered outside any module.
    if (entry->module == module) types.push_back(entry.get());
  }
  return types;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return FindLocked(registry, type);
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view fullName) {
  return FindFirstNamed(&TypeInfo::fullName, fullName);
}

const TypeInfo* TypeRegistry::FindByBareName(std::string_view bareName) {
  return FindFirstNamed(&TypeInfo::bareName, bareName);
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<const TypeInfo*> all;
  all.reserve(registry.entries.size());
  for (const auto& entry : registry.entries) all.push_back(entry.get());
  return all;
}

std::vector<const TypeInfo*> TypeRegistry::Implementing(std::type_index type) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<const TypeInfo*> found;
  for (const auto& entry : registry.entries) {
    // Abstract types and interfaces are left out only as results; the walk still passes through
    // their entries to reach `type`.
    if (entry->isInterface || entry->isAbstract || entry->type == type) continue;
    if (ImplementsLocked(registry, entry->type, type, 0)) found.push_back(entry.get());
  }
  return found;
}

bool TypeRegistry::Implements(std::type_index type, std::type_index target) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return ImplementsLocked(registry, type, target, 0);
}

void* TypeRegistry::Cast(void* object, std::type_index objectType, std::type_index target) {
  if (!object) return nullptr;
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // `objectType` must match what the address really points to: behind a void pointer nothing can
  // check it, and the first upcast relies on it.
  return CastLocked(registry, object, objectType, target, 0);
}

void TypeRegistry::Reset() {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // The index goes before the entries its pointers refer to. Afterwards lookups find nothing until
  // the registration functions run again.
  registry.byType.clear();
  registry.entries.clear();
  registry.modules.clear();
  registry.currentModule.clear();
}

}  // namespace Platform::Reflection
