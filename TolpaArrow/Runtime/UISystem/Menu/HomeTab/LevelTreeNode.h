// LevelTreeNode: one node of the home level path: its level number on a picture that tells the level's
// difficulty, with the difficulty's name under it for the higher difficulties.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace TolpaArrow {

struct DifficultyConfig;

class LevelTreeNode : public Engine::Component {
 public:
  static constexpr glm::vec4 NORMAL_NUMBER_COLOR{1, 1, 1, 1};

  Engine::Ref<Engine::UI::Text> levelNumberText;
  Engine::Ref<Engine::UI::Image> bgImage;
  std::vector<std::string> hardnessSprites;  // element 0: the plain node picture
  glm::vec4 specialColor{1, 1, 1, 1};        // the number on a node of a higher difficulty
  glm::vec4 notSpecialColor{1, 1, 1, 1};     // kept with the node; the plain number is always white
  Engine::Ref<Engine::UI::Text> difficultyText;  // optional
  Engine::Ref<Engine::Node> difficultyTag;       // optional: the text's backing, shown while it has a name

  // The number in decimal; a higher difficulty takes its picture, text and colour from the level
  // database's presentation table, Normal the plain picture, a white number and no text. `isCurrent` is
  // not read: the path marks its current node itself.
  void SetLevelDetail(int levelNumber, LevelDifficulty hardness, bool isCurrent);
  // The same against a presentation table in hand (none: the theme's own look of each difficulty).
  void SetLevelDetail(int levelNumber, LevelDifficulty hardness, const DifficultyConfig* table);
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::LevelTreeNode, "TolpaArrow.Runtime.UISystem.Menu.HomeTab", "LevelTreeNode");
