// HomeTab: the path's refresh, the play control and the game's home path.
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomeTab.h"

#include <cmath>
#include <exception>
#include <string>

#include <glm/geometric.hpp>

#include "Corvane/Runtime/UI/Jiggle.h"
#include "Corvane/Runtime/UI/ScrollToCenter.h"
#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/SkeletonSequencePlayer.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomePath.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/LevelTreeNode.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsRule.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {

void HomeTab::OnEnable() { Refresh(); }

void HomeTab::Start() {
  _started = true;
  try {
    pathShown.InvokeSafe(PlayerData::Instance().currentLevel + 1);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void HomeTab::Refresh() {
  try {
    const int current = PlayerData::Instance().currentLevel;
    const auto levels = HomePath::Levels(current, static_cast<int>(levelTreeNodes.size()), GameplayDatabase::Find(true));
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (LevelTreeNode* node = levelTreeNodes[i].Get()) node->SetLevelDetail(levels[i].number, levels[i].difficulty, false);
    }
    if (Engine::UI::Text* play = playLevelText.Get()) play->SetText("Level " + std::to_string(current + 1));
    if (Engine::Node* done = completedNode.Get()) done->SetActive(current > 0);
    if (Engine::UI::Text* number = completedNumberText.Get()) number->SetText(std::to_string(current));
    if (Corvane::Runtime::UI::ScrollToCenter* centre = pathCentre.Get(); centre && !levelTreeNodes.empty()) {
      if (LevelTreeNode* first = levelTreeNodes.front().Get()) {
        centre->CenterOn(first->GetComponent<Engine::UI::RectTransform>());
      }
    }
    if (RateUsRule::IsOfferLevel(current)) {
      if (RateUsPanel* rateUs = rateUsPanel.Get()) rateUs->OpenPanel();
    }
    if (_started) pathShown.InvokeSafe(current + 1);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void HomeTab::LoadLevel() {
  try {
    if (MenuUI* menu = menuUI.Get()) menu->LoadLevel(PlayerData::Instance().currentLevel, false);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void HomeTab::LoadLevelFromFile() {
  if (MenuUI* menu = menuUI.Get()) menu->LoadLevelFromFile();
}

// ---- The path ---------------------------------------------------------------------------------------

namespace {

using namespace ThemeWidgets;

constexpr glm::vec2 NODE_SIZE{176, 200};
constexpr float CIRCLE_DROP = 16;  // the node's circle sits this far below the picture's centre
constexpr glm::vec2 FIRST_NODE{0, -400};
constexpr float NODE_STEP = 220;
constexpr float NODE_SWING = 210;  // the path winds this far left and right
constexpr glm::vec2 COMPLETED_NODE{-210, -600};
constexpr float DOT_SIZE = 36;
constexpr int DOTS = 2;
constexpr float NODE_RADIUS = 84;      // the dots keep clear of the node's circle,
constexpr float TAG_RADIUS = 112;      // of the difficulty tag under the node above,
constexpr float CURRENT_RADIUS = 112;  // and of the current node's ring
constexpr glm::vec2 PLAY_SIZE{480, 192};
constexpr float PLAY_Y = -800;
constexpr float PLAY_LABEL_X = 66;  // the label's room right of the triangle
constexpr float MARKER_RISE = 176;  // the pin's centre over the node's centre, its tip on the node's top
constexpr float MARKER_BOB = 12;
constexpr float PULSE_SCALE = 1.12f;
constexpr float PULSE_TIME = 0.9f;
constexpr float PLAY_PULSE = 1.04f;
constexpr float VIEW_BOTTOM = -700;  // the path's view: from just over the play control
constexpr float VIEW_TOP = 580;      // to the top of the fifth node, under the wordmark
constexpr float PATH_TOP_MARGIN = 120;
constexpr glm::vec2 MASCOT_SIZE{240, 240};
constexpr glm::vec2 MASCOT_AT{330, -660};  // its feet, right of the current node
constexpr float PLAY_JIGGLE = PLAY_PULSE - 1;
constexpr glm::vec2 TAG_SIZE{360, 104};
constexpr float TAG_SCALE = 0.5f;
constexpr float TAG_Y = -NODE_SIZE.y / 2 + 8;
constexpr int TAG_FONT = 48;

glm::vec2 NodePosition(int i) {
  return {NODE_SWING * std::sin(static_cast<float>(i) * 1.5707964f), FIRST_NODE.y + NODE_STEP * static_cast<float>(i)};
}
glm::vec2 Circle(glm::vec2 node) { return {node.x, node.y - CIRCLE_DROP}; }

// Evenly spaced over the gap between the two circles.
void Dots(Engine::Node& parent, glm::vec2 from, float fromRadius, glm::vec2 to, float toRadius, Theme::Rgba tint) {
  const float length = glm::length(to - from);
  const glm::vec2 along = (to - from) / length;
  const float gap = length - fromRadius - toRadius;
  for (int k = 1; k <= DOTS; ++k) {
    const float at = fromRadius + gap * static_cast<float>(k) / (DOTS + 1);
    Picture("Dot", parent, Theme::Sprites::PATH_DOT, {DOT_SIZE, DOT_SIZE}, from + along * at, tint);
  }
}

// The number on the node's circle, white with the theme's dark outline (no drop shadow: the text changes).
Engine::UI::Text* Number(Engine::Node& node) {
  Engine::Node& box = *Box("Number", node, {NODE_SIZE.x, 100}, {0, -CIRCLE_DROP + 2})->GetNode();
  return Label("Text", box, "", Theme::FONT_NUMBER, Theme::TEXT_LIGHT, Theme::SHADOW);
}

// The mascot's puppet beside the path: it pops up, waves, then idles, each time the tab shows.
void Mascot(Engine::Node& path) {
  Engine::Node& rig = *Box("Mascot", path, {1, 1}, MASCOT_AT)->GetNode();
  rig.SetActive(false);  // the player's fields are in place before it wakes
  auto* puppet = rig.AddComponent<Engine::Puppet>();
  if (!puppet->Load(HomeTab::MASCOT_PUPPET)) {
    Engine::Debug::LogError(std::string("HomeTab: no puppet ") + HomeTab::MASCOT_PUPPET + "; the mascot stands still");
    Picture("Picture", rig, Theme::Sprites::MASCOT, MASCOT_SIZE, {0, MASCOT_SIZE.y / 2});
    rig.SetActive(true);
    return;
  }
  if (Engine::Node* bone = puppet->Bone("mascot")) {
    Picture("Picture", *bone, Theme::Sprites::MASCOT, MASCOT_SIZE, {0, MASCOT_SIZE.y / 2})->SetRaycastTarget(false);
  }
  auto* player = rig.AddComponent<SkeletonSequencePlayer>();
  player->skeletonAnimationNames = {"Appear", "Wave", "Idle"};
  player->playWhenActivated = true;
  player->fadeTransitionDuration = 0.15f;
  rig.SetActive(true);
}

void Pulse(Engine::Node* node, float scale, float seconds) {
  Engine::TweenScale(node, scale, seconds).SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo);
}

LevelTreeNode* PathNode(Engine::Node& path, int i) {
  const glm::vec2 at = NodePosition(i);
  Engine::UI::Image* picture = Picture("Node " + std::to_string(i + 1), path, Theme::Sprites::HomeNode(0), NODE_SIZE, at);
  Engine::Node& node = *picture->GetNode();
  auto* tree = node.AddComponent<LevelTreeNode>();
  tree->bgImage = picture;
  tree->hardnessSprites = {std::string(Theme::Sprites::HomeNode(0))};
  tree->specialColor = Theme::TEXT_LIGHT.ToVec4();
  tree->notSpecialColor = Theme::TEXT_LIGHT.ToVec4();
  tree->levelNumberText = Number(node);
  // The name on a cream tag over the node's lower rim, drawn at twice its size and scaled down (the
  // plate's slices need the height).
  Engine::Node& tag = *Box("Difficulty", node, TAG_SIZE, {0, TAG_Y})->GetNode();
  tag.SetLocalScale(glm::vec3(TAG_SCALE, TAG_SCALE, 1));
  Engine::UI::Image* plate = Sliced("Tag", tag, Theme::Sprites::PLATE, TAG_SIZE);
  plate->SetRaycastTarget(false);
  Engine::Node& caption = *Box("Caption", *plate->GetNode(), TAG_SIZE, {0, 4})->GetNode();
  tree->difficultyText = Label("Text", caption, "", TAG_FONT, Theme::TEXT_LIGHT);
  tree->difficultyTag = &tag;
  return tree;
}

}  // namespace

HomeTab* HomeTab::Create(Engine::Node& parent, MenuUI& menu, RateUsPanel* rateUs) {
  Engine::Node& node = *Fill("HomeTab", parent)->GetNode();
  node.SetActive(false);  // the fields are in place before its first refresh
  auto* tab = node.AddComponent<HomeTab>();
  tab->menuUI = &menu;
  tab->rateUsPanel = rateUs;

  // The path scrolls up in its view; its content's lower edge is the view's, and "Origin" sits where the
  // canvas centre is while the view shows the path's start, so the path is laid out in canvas units.
  Engine::UI::RectTransform* view = Box("Path View", node, {Engine::UI::Canvas::REFERENCE_RESOLUTION.x, VIEW_TOP - VIEW_BOTTOM},
                                        {0, (VIEW_TOP + VIEW_BOTTOM) / 2});
  auto* scroll = view->GetNode()->AddComponent<Engine::UI::ScrollRect>();
  scroll->SetHorizontal(false);
  const float pathTop = NodePosition(PATH_NODES - 1).y + NODE_SIZE.y / 2 + PATH_TOP_MARGIN;
  Engine::UI::RectTransform* content =
      Box("Path", *view->GetNode(), {Engine::UI::Canvas::REFERENCE_RESOLUTION.x, pathTop - VIEW_BOTTOM}, {0, 0}, {0.5f, 0});
  content->SetPivot({0.5f, 0});
  content->SetAnchoredPosition({0, 0});
  scroll->SetContent(content);
  tab->pathCentre = view->GetNode()->AddComponent<Corvane::Runtime::UI::ScrollToCenter>();
  tab->pathCentre->scrollRect = scroll;
  Engine::Node& path = *Box("Origin", *content->GetNode(), {0, 0}, {0, -VIEW_BOTTOM}, {0.5f, 0})->GetNode();
  const Theme::Rgba ahead = Theme::TEXT_LIGHT.WithAlpha(150);
  Dots(path, Circle(COMPLETED_NODE), NODE_RADIUS, Circle(NodePosition(0)), CURRENT_RADIUS, Theme::PRIMARY);
  for (int i = 0; i + 1 < PATH_NODES; ++i) {
    Dots(path, Circle(NodePosition(i)), i == 0 ? CURRENT_RADIUS : NODE_RADIUS, Circle(NodePosition(i + 1)), TAG_RADIUS,
         ahead);
  }

  // The level won last, done: shown only once there is one.
  Engine::UI::Image* done = Picture("Completed", path, Theme::Sprites::NODE_COMPLETED, NODE_SIZE, COMPLETED_NODE);
  tab->completedNode = done->GetNode();
  tab->completedNumberText = Number(*done->GetNode());

  Engine::UI::Image* glow = Picture("Current Glow", path, Theme::Sprites::NODE_CURRENT, {240, 240}, Circle(NodePosition(0)));
  Pulse(glow->GetNode(), PULSE_SCALE, PULSE_TIME);
  for (int i = 0; i < PATH_NODES; ++i) tab->levelTreeNodes.emplace_back(PathNode(path, i));
  Engine::UI::Image* marker = Picture("Current Marker", path, Theme::Sprites::CURRENT_MARKER, {128, 160},
                                      NodePosition(0) + glm::vec2(0, MARKER_RISE));
  Engine::TweenLocalMoveY(marker->GetNode(), marker->GetNode()->LocalPosition().y + MARKER_BOB, PULSE_TIME)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(-1, Engine::LoopType::Yoyo);

  Mascot(path);

  // The play control jiggles on its own element, so the press squeeze of the button stays its own.
  Engine::Node& breath = *Box("Play", node, PLAY_SIZE, {0, PLAY_Y})->GetNode();
  auto* jiggle = breath.AddComponent<Corvane::Runtime::UI::Jiggle>();
  jiggle->SetJiggleParameters(PLAY_JIGGLE, 1 / (2 * PULSE_TIME));
  Engine::UI::Image* play = Picture("Button", breath, Theme::Sprites::PLAY_BUTTON, PLAY_SIZE);
  Bind(MakeButton(*play), tab, &HomeTab::LoadLevel);
  Engine::Node& label = *Box("Label", *play->GetNode(), {260, PLAY_SIZE.y}, {PLAY_LABEL_X, 10})->GetNode();
  tab->playLevelText = Label("Text", label, "Level 1", Theme::FONT_BUTTON, Theme::TEXT_LIGHT, Theme::PRIMARY_RIM);

  node.SetActive(true);
  return tab;
}

}  // namespace TolpaArrow
