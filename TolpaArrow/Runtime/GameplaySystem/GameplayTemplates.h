// GameplayTemplates: the templates the level database names (the piece "Arrow" and the cell marker
// "BoardTile" are built in); tools and tests may register others under new names or over these.
#pragma once

#include <string>
#include <string_view>

#include "TolpaArrow/Runtime/GameplaySystem/NodeTemplate.h"

namespace TolpaArrow {

class GameplayTemplates {
 public:
  static constexpr const char* ARROW = "Arrow";
  static constexpr const char* BOARD_TILE = "BoardTile";

  // The template of that name; null (logged) for an unknown name.
  static const NodeTemplate* Find(std::string_view name);
  // Replaces or adds a template until the static-state reset.
  static void Register(std::string name, NodeTemplate nodeTemplate);
};

}  // namespace TolpaArrow
