// The game's script modules and the types each declares, found through the type registry.
#pragma once

#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Quarn {

// A type belongs to the module whose name is the longest one that its namespace equals or begins with
// (followed by '.'): "TolpaArrow.Runtime" is in the game module, "TolpaArrow.Editor.Tools" in its editor module.
class PredefinedAssemblyUtil {
 public:
  enum class AssemblyType { GameModule = 0, GameEditorModule = 1, GameEditorFirstPassModule = 2, GameFirstPassModule = 3 };

  static constexpr std::string_view GAME_MODULE = "TolpaArrow";
  static constexpr std::string_view GAME_EDITOR_MODULE = "TolpaArrow.Editor";
  static constexpr std::string_view GAME_EDITOR_FIRST_PASS_MODULE = "TolpaArrow.Editor.FirstPass";
  static constexpr std::string_view GAME_FIRST_PASS_MODULE = "TolpaArrow.FirstPass";

  // The registered types of the game module, then of the first-pass module, that implement
  // `interfaceType` and are not it, each module in registration order.
  static std::vector<std::type_index> GetTypes(std::type_index interfaceType);
  // The module of one of the four module names; nullopt for any other name.
  static std::optional<AssemblyType> GetAssemblyType(std::string_view assemblyName);
  // The module a namespace belongs to; nullopt outside the game's modules.
  static std::optional<AssemblyType> ModuleOfNamespace(std::string_view nameSpace);
};

}  // namespace Quarn
