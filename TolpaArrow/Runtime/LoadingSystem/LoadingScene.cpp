// LoadingScene: the views of the first scene, laid out on the 1080 x 1920 reference canvas.
#include "TolpaArrow/Runtime/LoadingSystem/LoadingScene.h"

#include <string>

#include "Corvane/Runtime/UI/ProgressBarSlicedImage.h"
#include "Corvane/Runtime/UI/UIFadeUp.h"
#include "Corvane/Runtime/UI/UIZoom.h"
#include "Corvane/Runtime/Utils/QualityManager.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "TolpaArrow/Runtime/DeveloperPanels/QualityPanel.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/LoadingSystem/LoadingManager.h"
#include "TolpaArrow/Runtime/LoadingSystem/ProgressFill.h"
#include "TolpaArrow/Runtime/UISystem/MoveUIBackground.h"
#include "TolpaArrow/Runtime/UISystem/Settings/GradientImage.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

using namespace ThemeWidgets;

constexpr const char* GLOW_SPRITE = "splash/glow";
constexpr glm::vec2 BAR_SIZE{760, 102};
constexpr float MASCOT_BOB = 18;   // how far the mascot floats up and down, and each way's time
constexpr float MASCOT_BOB_TIME = 1.2f;

// A soft round light behind the splash's mascot, white fading to clear (tinted where it is drawn).
void RegisterGlow() {
  RegisterSvgSprite(GLOW_SPRITE,
                    "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256'>"
                    "<defs><radialGradient id='g' cx='0.5' cy='0.5' r='0.5'>"
                    "<stop offset='0' stop-color='#FFFFFF' stop-opacity='1'/>"
                    "<stop offset='0.5' stop-color='#FFFFFF' stop-opacity='0.45'/>"
                    "<stop offset='1' stop-color='#FFFFFF' stop-opacity='0'/>"
                    "</radialGradient></defs><rect width='256' height='256' fill='url(#g)'/></svg>");
}

// A full-screen view with its own canvas group.
Engine::UI::CanvasGroup* View(const std::string& name, Engine::Node& canvas) {
  return Fill(name, canvas)->GetNode()->AddComponent<Engine::UI::CanvasGroup>();
}

// A picture that zooms in when its view shows and out when the splash closes it.
void ZoomIn(Engine::UI::Image& picture, float delay) {
  Engine::Node* node = picture.GetNode();
  node->SetActive(false);  // the effect's settings are in place before its first show
  auto* zoom = node->AddComponent<Corvane::Runtime::UI::UIZoom>();
  zoom->startScale = glm::vec3(0.6f);
  zoom->useFade = true;
  zoom->duration = Theme::DURATION_SLOW;
  zoom->delay = delay;
  zoom->closeDuration = static_cast<float>(LoadingManager::SPLASH_PAUSE);
  node->SetActive(true);
}

void BuildSplash(Engine::UI::CanvasGroup& splash) {
  Engine::Node& node = *splash.GetNode();
  RegisterGlow();
  // Its own backdrop, a shade lighter than the loading view's, so the fade to the loading view reads.
  auto* backdrop = Fill("Backdrop", node)->GetNode()->AddComponent<GradientImage>();
  backdrop->top = Theme::BACKGROUND_LIGHT.ToVec4();
  backdrop->bottom = Theme::BACKGROUND_DEEP.ToVec4();
  // Pictures stay well under the screen's size: the offscreen renderer fails on very large textured quads.
  Picture("Glow", node, GLOW_SPRITE, {1000, 1000}, {0, 200}, Theme::SECONDARY.WithAlpha(90));
  Engine::UI::Image* burst = Picture("Sunburst", node, Theme::Sprites::SUNBURST, {1000, 1000}, {0, 200},
                                     Theme::TEXT_LIGHT.WithAlpha(24));
  Engine::TweenLocalRotate(burst->GetNode(), {0, 0, -360}, Theme::SUNBURST_TURN, Engine::RotateMode::FastBeyond360)
      .SetEase(Engine::Ease::Linear)
      .SetLoops(-1);
  ZoomIn(*Picture("Mascot", node, Theme::Sprites::MASCOT, {640, 640}, {0, 200}), 0);
  ZoomIn(*Picture("Wordmark", node, Theme::Sprites::WORDMARK, {838, 384}, {0, -381}), 0.15f);
}

void BuildLoadingView(Engine::UI::CanvasGroup& loading, LoadingManager& manager) {
  Engine::Node& node = *loading.GetNode();
  Picture("Wordmark", node, Theme::Sprites::WORDMARK, {609, 279}, {0, 603});
  Engine::UI::Image* mascot = Picture("Mascot", node, Theme::Sprites::MASCOT, {560, 560}, {0, 90});
  Engine::TweenLocalMoveY(mascot->GetNode(), mascot->GetNode()->LocalPosition().y + MASCOT_BOB, MASCOT_BOB_TIME)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(-1, Engine::LoopType::Yoyo);

  // The manager tweens the fill's amount; the sliced bar draws it.
  const ProgressBarParts bar = ProgressBar("Bar", node, BAR_SIZE.x, {0, -470}, 0);
  Engine::UI::Image* fill = bar.fill;
  fill->GetNode()->AddComponent<ProgressFill>()->bar = bar.bar;

  Engine::Node& percent = *Box("Percent", node, {400, 80}, {0, -580})->GetNode();
  manager.loadingText = Label("Text", percent, LoadingManager::PercentText(0), Theme::FONT_BODY, Theme::TEXT_LIGHT,
                              Theme::SHADOW);
  Engine::Node& tip = *Box("Tip", node, {900, 60}, {0, -800})->GetNode();
  Label("Text", tip, "Tap a creature to send it off the board!", Theme::FONT_CAPTION, Theme::MUTED, std::nullopt,
        false);

  auto* show = node.AddComponent<Corvane::Runtime::UI::UIFadeUp>();
  show->duration = Theme::DURATION_PANEL;
  manager.progressBar = fill;
}

}  // namespace

void LoadingScene::Register(int mainSceneBuildIndex) {
  Engine::SceneManager::RegisterScene(BUILD_INDEX,
                                      {"Loading", {}, [mainSceneBuildIndex] { Build(mainSceneBuildIndex); }});
}

LoadingManager* LoadingScene::Build(int mainSceneBuildIndex) {
  UseThemeSlices();
  auto* camera = Engine::Node::Create("Main Camera")->AddComponent<Engine::Camera>();
  camera->isMain = true;
  const glm::vec4 deep = Theme::BACKGROUND_DEEP.ToVec4();
  camera->backgroundColor = {deep.r, deep.g, deep.b, 1};

  Engine::UI::Canvas* canvas = Engine::UI::Canvas::Create("Loading Canvas");
  Engine::Node& root = *canvas->GetNode();
  MoveUIBackground::CreateBackdrop(root);

  // The graphics quality is chosen here, before anything of the main scene is built, and kept after.
  if (!Corvane::Runtime::Utils::QualityManager::Instance()) {
    Engine::Node* quality = Engine::Node::Create("QualityManager");
    quality->AddComponent<Corvane::Runtime::Utils::QualityManager>();
    if (GameplayServices::DeveloperMode()) quality->AddComponent<QualityPanel>();
  }

  auto* manager = Engine::Node::Create("LoadingManager")->AddComponent<LoadingManager>();
  manager->mainSceneBuildIndex = mainSceneBuildIndex;

  Engine::UI::CanvasGroup* loading = View("Loading", root);
  loading->GetNode()->SetActive(false);
  BuildLoadingView(*loading, *manager);
  Engine::UI::CanvasGroup* splash = View("Splash", root);
  BuildSplash(*splash);

  manager->loadingElement = loading;
  manager->splashScreenElement = splash;
  return manager;
}

}  // namespace TolpaArrow
