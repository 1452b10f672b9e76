// Module membership by namespace, and the type lists of the game modules.
#include "Quarn/EventBus/PredefinedAssemblyUtil.h"

#include <array>
#include <utility>

#include "Platform/Reflection/TypeRegistry.h"

namespace Quarn {
namespace {

using AssemblyType = PredefinedAssemblyUtil::AssemblyType;

// Sorts namespaces and names into the game's modules and lists the registered types that implement
// an interface. GetTypes collects through AddTypesOf, which asks ModuleOfNamespace where each type
// belongs. This table serves both lookups: GetAssemblyType wants the exact name, while
// ModuleOfNamespace also accepts namespaces below a module.
constexpr std::array<std::pair<std::string_view, AssemblyType>, 4> MODULES = {{
    {PredefinedAssemblyUtil::GAME_MODULE, AssemblyType::GameModule},
    {PredefinedAssemblyUtil::GAME_EDITOR_MODULE, AssemblyType::GameEditorModule},
    {PredefinedAssemblyUtil::GAME_EDITOR_FIRST_PASS_MODULE, AssemblyType::GameEditorFirstPassModule},
    {PredefinedAssemblyUtil::GAME_FIRST_PASS_MODULE, AssemblyType::GameFirstPassModule},
}};

// The dot keeps similar names apart: a module "Game" holds "Game" and "Game.Ui" but not "Gamepad".
// The size test comes first so that the index stays inside the text.
bool InModule(std::string_view nameSpace, std::string_view module) {
  return nameSpace == module || (nameSpace.size() > module.size() && nameSpace.starts_with(module) &&
                                 nameSpace[module.size()] == '.');
}

void AddTypesOf(AssemblyType module, std::type_index interfaceType, std::vector<std::type_index>& out) {
  using Platform::Reflection::TypeRegistry;
  for (const auto* info : TypeRegistry::All()) {
    if (info->type == interfaceType) continue;
    // A namespace outside all modules gives none, which equals no module, so its types are skipped
    // too.
    if (PredefinedAssemblyUtil::ModuleOfNamespace(info->nameSpace) != module) continue;
    if (TypeRegistry::Implements(info->type, interfaceType)) out.push_back(info->type);
  }
}

}  // namespace

// Types of the game module come first, then those of the first-pass module; the editor modules are
// not searched.
std::vector<std::type_index> PredefinedAssemblyUtil::GetTypes(std::type_index interfaceType) {
  std::vector<std::type_index> types;
  AddTypesOf(AssemblyType::GameModule, interfaceType, types);
  AddTypesOf(AssemblyType::GameFirstPassModule, interfaceType, types);
  return types;
}

std::optional<PredefinedAssemblyUtil::AssemblyType> PredefinedAssemblyUtil::GetAssemblyType(std::string_view assemblyName) {
  for (const auto& [name, type] : MODULES) {
    if (name == assemblyName) return type;
  }
  return std::nullopt;
}

std::optional<PredefinedAssemblyUtil::AssemblyType> PredefinedAssemblyUtil::ModuleOfNamespace(std::string_view nameSpace) {
  std::optional<AssemblyType> found;
  std::size_t longest = 0;
  for (const auto& [name, type] : MODULES) {
    // The longest match wins whatever the table order: with modules "A" and "A.B", the namespace
    // "A.B.C" lies in both and goes to "A.B", as 3 exceeds 1.
    if (InModule(nameSpace, name) && name.size() > longest) {
      found = type;
      longest = name.size();
    }
  }
  return found;
}

}  // namespace Quarn
