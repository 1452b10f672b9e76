// LevelTreeNode: a path node's number, picture and difficulty text.
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/LevelTreeNode.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyConfig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

// Dresses a path node for one level. The first SetLevelDetail finds the difficulty table and
// passes it to the second, which writes to the widgets. Normal levels get a plain look without the
// table; for the others LookOf fills this struct, from the table's item or else from the theme.
struct Look {
  std::string picture;
  std::string text;
  glm::vec4 color;
};

// A difficulty the table leaves out still reads as itself: the theme's picture, name and colour.
Look LookOf(LevelDifficulty hardness, const DifficultyConfig* table) {
  if (const DifficultyConfigItem* item = table ? table->GetConfigItem(hardness) : nullptr) {
    // Only the colour falls back to the theme when its text does not parse; the picture and name
    // still come from the item.
    const auto color = Theme::ParseHex(item->color);
    return {item->homeIcon, item->textDisplay, (color ? *color : Theme::DifficultyColor(static_cast<int>(hardness))).ToVec4()};
  }
  const int d = static_cast<int>(hardness);
  return {std::string(Theme::Sprites::HomeNode(d)), std::string(GameplayUIRules::DifficultyLabel(hardness)),
          Theme::DifficultyColor(d).ToVec4()};
}

}  // namespace

void LevelTreeNode::SetLevelDetail(int levelNumber, LevelDifficulty hardness, bool /*isCurrent*/) {
  const Database* database = GameplayDatabase::Find(true);
  // The pointer is null without a database or its config, which LookOf takes as having no item.
  const DifficultyConfig* table = database && database->difficultyConfig ? &*database->difficultyConfig : nullptr;
  SetLevelDetail(levelNumber, hardness, table);
}

void LevelTreeNode::SetLevelDetail(int levelNumber, LevelDifficulty hardness, const DifficultyConfig* table) {
  try {
    Engine::UI::Text* number = levelNumberText.Get();
    if (number) number->SetText(std::to_string(levelNumber));
    Engine::UI::Image* picture = bgImage.Get();
    Engine::UI::Text* name = difficultyText.Get();
    // The plain look also clears the text and tag that a harder level may have left, since a node
    // can be set again at each refresh.
    if (hardness == LevelDifficulty::Normal) {
      if (picture && !hardnessSprites.empty()) picture->SetSprite(hardnessSprites[0]);
      if (number) number->SetColor(NORMAL_NUMBER_COLOR);
      if (name) name->SetText("");
      if (Engine::Node* tag = difficultyTag.Get()) tag->SetActive(false);
      return;
    }
    const Look look = LookOf(hardness, table);
    if (picture) picture->SetSprite(look.picture);
    if (number) number->SetColor(specialColor);
    if (name) {
      name->SetText(look.text);
      name->SetColor(look.color);
    }
    // An item with an empty display text hides the tag, so no blank plate is drawn.
    if (Engine::Node* tag = difficultyTag.Get()) tag->SetActive(!look.text.empty());
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

}  // namespace TolpaArrow
