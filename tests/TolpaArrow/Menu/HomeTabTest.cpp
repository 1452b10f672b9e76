// The home path as the menu shows it: the nodes' numbers from the current level, each node's difficulty
// look (picture, number colour, name), the path moving on after a win, and the rate-us offer at its levels.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/UI/ScrollToCenter.h"
#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "MenuTest.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/SkeletonSequencePlayer.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomeTab.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/LevelTreeNode.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

using D = LevelDifficulty;

// Checks the home tab by showing it at chosen levels and reading back what its nodes display. The
// fixture builds the tab under an inactive host, and Visit writes the player's level and then
// switches the host off and on, so the tab refreshes from the level just written. LookOf gathers
// one node's texts, picture and colours into a NodeLook for the difficulty tests. The current
// level is a zero-based index while the nodes show numbers starting at 1, so Visit(5) puts level 6
// on the first node.
struct NodeLook {
  std::string number;
  std::string picture;
  glm::vec4 numberColor;
  std::string name;
  glm::vec4 nameColor;
};

// The values follow the field order of NodeLook. Number, picture and name are all strings, so two
// of them swapped would still compile and only fail in the comparisons.
NodeLook LookOf(const LevelTreeNode& node) {
  return {node.levelNumberText->GetText(), node.bgImage->Sprite(), node.levelNumberText->Color(),
          node.difficultyText->GetText(), node.difficultyText->Color()};
}

class HomeTabTest : public MenuTests::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The menu only as the tab's owner: it never starts here.
    Engine::Node* owner = Engine::Node::Create("Menu");
    owner->SetActive(false);
    menu = owner->AddComponent<MenuUI>();
    rateUs = RateUsPanel::Create(*canvas->GetNode());
    host = Engine::Node::Create("Host", canvas->GetNode());
    // Inactive before the tab is created under it, so the tab first shows in a test's own Visit,
    // at the level that test chose.
    host->SetActive(false);
    tab = HomeTab::Create(*host, *menu, rateUs);
  }
  // The home tab shown at this current level, as after a return to the menu.
  void Visit(int currentLevel) {
    Player().currentLevel = currentLevel;
    // Switched off first because the host may still be active from an earlier visit, and the tab
    // refreshes on being shown. No frame is stepped here, so tests read the result straight after
    // the call.
    host->SetActive(false);
    host->SetActive(true);
  }
  std::vector<std::string> Numbers() const {
    std::vector<std::string> numbers;
    for (const auto& node : tab->levelTreeNodes) numbers.push_back(node->levelNumberText->GetText());
    return numbers;
  }
  bool RateUsOpen() const { return rateUs->GetNode()->ActiveSelf(); }

  MenuUI* menu = nullptr;
  RateUsPanel* rateUs = nullptr;
  Engine::Node* host = nullptr;
  HomeTab* tab = nullptr;
};

TEST_F(HomeTabTest, TheNodesCountOnFromTheCurrentLevelAndMoveOnAfterAWin) {
  ASSERT_EQ(tab->levelTreeNodes.size(), static_cast<std::size_t>(HomeTab::PATH_NODES));
  Visit(1);
  // Index 1 is level number 2, and the seven nodes count on from there to 8.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(tab->playLevelText->GetText(), "Level 2");
  EXPECT_TRUE(tab->completedNode->ActiveSelf());
  // The level won last has the number of the current index: at index 1 that is level 1, and at
  // index 0 there is none, so its node is hidden.
  EXPECT_EQ(tab->completedNumberText->GetText(), "1");

  Visit(2);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(tab->playLevelText->GetText(), "Level 3");
  EXPECT_EQ(tab->completedNumberText->GetText(), "2");

  Visit(0);
  EXPECT_EQ(Numbers().front(), "1");
  EXPECT_FALSE(tab->completedNode->ActiveSelf()) << "nothing won yet";
}

TEST_F(HomeTabTest, ThePathScrollsUpAndEachVisitCentresItOnTheCurrentNodeAtItsStart) {
  Visit(3);
  Engine::UI::RectTransform* content = tab->pathCentre->scrollRect->Content();
  Engine::UI::RectTransform* view = tab->pathCentre->scrollRect->Viewport();
  ASSERT_GT(content->Size().y, view->Size().y);  // the last nodes wait up the scroll
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0) << "the current node is at the path's start: clamped there";
  // The content is taller than the view, so this offset is negative; for instance 1000 - 1500 =
  // -500. It moves the path away from its start, so the 0 after the next visit has to come from
  // the centring.
  content->SetAnchoredPosition({0, view->Size().y - content->Size().y});  // scrolled to the top
  Step();
  Visit(4);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(HomeTabTest, TheMascotPopsUpWavesAndIdlesEachTimeTheTabShows) {
  Visit(1);
  auto* mascot = tab->GetNode()->GetComponentInChildren<SkeletonSequencePlayer>();
  ASSERT_NE(mascot, nullptr);
  auto* puppet = mascot->GetComponent<Engine::Puppet>();
  EXPECT_EQ(puppet->State()->Current(0)->animation, "Appear");
  StepSeconds(1);
  EXPECT_EQ(puppet->State()->Current(0)->animation, "Wave");
  StepSeconds(1.5);
  EXPECT_EQ(puppet->State()->Current(0)->animation, "Idle");
  StepSeconds(1.5);  // once through, then looped
  EXPECT_EQ(puppet->State()->Current(0)->animation, "Idle");
  // The single pass and the looped one play the same animation, so only the loop flag tells them
  // apart.
  EXPECT_TRUE(puppet->State()->Current(0)->loop);
  EXPECT_TRUE(mascot->isPlaying);
  Visit(1);
  EXPECT_EQ(puppet->State()->Current(0)->animation, "Appear");
  EXPECT_EQ(log.Count(Platform::LogKind::Warning) + log.Count(Platform::LogKind::Error), 0);
}

TEST_F(HomeTabTest, EachNodeLooksLikeItsDifficulty) {
  auto& progression = *Levels().levelProgressionConfig;
  // Presets are keyed by level number, not index. With level 6 on the first node, 7, 8 and 9 fall
  // on nodes 1 to 3, and nodes 0 and 4 stay normal.
  progression.OnboardingDifficulties = {{7, D::Hard}, {8, D::SuperHard}, {9, D::Nightmare}};
  Visit(5);  // levels 6 to 10
  const glm::vec4 white{1, 1, 1, 1};
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"home_normal", ""}, {"home_hard", "Hard"}, {"home_superhard", "Super Hard"}, {"home_nightmare", "Nightmare"},
      {"home_normal", ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const NodeLook look = LookOf(*tab->levelTreeNodes[i]);
    EXPECT_EQ(look.number, std::to_string(6 + i));
    EXPECT_EQ(look.picture, expected[i].first) << i;
    EXPECT_EQ(look.name, expected[i].second) << i;
    if (i == 0 || i == 4) {
      EXPECT_EQ(look.numberColor, white);
      continue;
    }
    EXPECT_EQ(look.numberColor, tab->levelTreeNodes[i]->specialColor);
    // The loop index doubles as the colour index here, because the presets place Hard, Super Hard
    // and Nightmare on nodes 1, 2 and 3 in that order.
    EXPECT_EQ(look.nameColor, Theme::DifficultyColor(static_cast<int>(i)).ToVec4()) << "the table's colour";
  }
  // The same node back at a normal level drops the name and the colour.
  Visit(0);
  // Node 1 was level 7, hard, in the visit before; now it is level 2, which has no preset.
  const NodeLook normal = LookOf(*tab->levelTreeNodes[1]);
  EXPECT_EQ(normal.picture, "home_normal");
  EXPECT_EQ(normal.name, "");
  EXPECT_EQ(normal.numberColor, white);
}

TEST_F(HomeTabTest, PastTheOnboardingLevelsTheLevelFileDecides) {
  const int onboarding = static_cast<int>(Levels().levelProgressionConfig->OnboardingLevels.size());
  Visit(onboarding);
  for (std::size_t i = 0; i < tab->levelTreeNodes.size(); ++i) {
    const int index = onboarding + static_cast<int>(i);
    // The expected difficulty is asked of the database for each index instead of being written
    // out, so the check doesn't depend on which level files are packaged.
    const D shown = Levels().GetShownDifficulty(index);
    EXPECT_EQ(tab->levelTreeNodes[i]->bgImage->Sprite(),
              Levels().difficultyConfig->GetConfigItem(shown)->homeIcon)
        << "index " << index;
  }
}

TEST_F(HomeTabTest, ADifficultyMissingFromTheTableStillLooksLikeItself) {
  DifficultyConfig table;
  table.ConfigItems = {{D::Normal, "difficulty_normal", "#7BC86C", "home_normal", "Normal"}};
  LevelTreeNode& node = *tab->levelTreeNodes[0];
  // Takes the number to display, not an index: 12 is shown as 12. The table has no Nightmare row,
  // so picture, name and colour must come from elsewhere.
  node.SetLevelDetail(12, D::Nightmare, &table);
  const NodeLook look = LookOf(node);
  EXPECT_EQ(look.number, "12");
  EXPECT_EQ(look.picture, "home_nightmare");
  EXPECT_EQ(look.name, "Nightmare");
  EXPECT_EQ(look.nameColor, Theme::DIFFICULTY_COLORS[3].ToVec4());
  // No table at all must give the same kind of fallback as a missing row.
  node.SetLevelDetail(13, D::Hard, nullptr);
  EXPECT_EQ(LookOf(node).picture, "home_hard");
}

TEST_F(HomeTabTest, TheRateUsCardIsOfferedAtFiveFifteenAndTwentyFiveUntilThePlayerRates) {
  // The fixture sets this level to 1000 to keep the card away, so it has to be lowered here.
  Tunables().rateUsShowLevel.value = 5;
  Tunables().rateUsLevelCooldown.value = 10;
  // Visits each level in turn and records those where the card is open. The card is closed after
  // each find, or it would still be open at the next level and be counted again.
  const auto offers = [&](int upTo) {
    std::vector<int> shown;
    for (int level = 0; level <= upTo; ++level) {
      Visit(level);
      if (!RateUsOpen()) continue;
      shown.push_back(level);
      rateUs->GetNode()->SetActive(false);  // closed without rating
    }
    return shown;
  };
  // First at 5, then every 10 levels: 15 and 25. The next, 35, lies past the last visit.
  EXPECT_EQ(offers(30), (std::vector<int>{5, 15, 25}));
  Player().rated = true;
  EXPECT_EQ(offers(30), (std::vector<int>{})) << "never once rated";
  Player().rated = false;
  Tunables().rateUsLevelCooldown.value = 0;
  // The range reaches 40 so that a repeat at 15, 25 or 35 would be noticed.
  EXPECT_EQ(offers(40), (std::vector<int>{5})) << "a cooldown of 0 offers it only at its level";
}

}  // namespace
}  // namespace TolpaArrow
