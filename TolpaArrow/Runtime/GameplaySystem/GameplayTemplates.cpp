// The named gameplay templates.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayTemplates.h"

#include <map>

#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureTemplates.h"

namespace TolpaArrow {
namespace {

// Maps template names to the functions that build their nodes. Table puts in the built-in entries
// whenever it finds the map empty, at first use and again after a static-state reset; Find and
// Register both go through it, so a registered replacement for a built-in name is not overwritten
// by later calls.
std::map<std::string, NodeTemplate, std::less<>>& Table() {
  static std::map<std::string, NodeTemplate, std::less<>> table;
  static Platform::StaticStateRegistration registration("TolpaArrow.GameplayTemplates", [] { table.clear(); });
  if (table.empty()) {
    table[GameplayTemplates::ARROW] = CreatureTemplates::Arrow;
    table[GameplayTemplates::BOARD_TILE] = CreatureTemplates::BoardTile;
  }
  return table;
}

}  // namespace

const NodeTemplate* GameplayTemplates::Find(std::string_view name) {
  auto& table = Table();
  auto it = table.find(name);
  if (it == table.end()) {
    Platform::Log::Error("GameplayTemplates: no template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Points into the map: registering other names leaves it valid, a static-state reset does not.
  return &it->second;
}

void GameplayTemplates::Register(std::string name, NodeTemplate nodeTemplate) { Table()[std::move(name)] = std::move(nodeTemplate); }

}  // namespace TolpaArrow
