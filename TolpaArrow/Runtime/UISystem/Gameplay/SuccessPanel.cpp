// SuccessPanel: the celebration, the one continuation per opening, and the game's success panel.
#include "TolpaArrow/Runtime/UISystem/Gameplay/SuccessPanel.h"


#include "Corvane/Runtime/UI/UIFadeUp.h"
#include "Corvane/Runtime/UI/UIZoom.h"
#include "Corvane/Runtime/Utils/Random.h"
#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Node.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TolpaArrowTracker.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/UISystem/AdBreak.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/UiParticles.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {

// Runs the screen between a won level and whatever follows it. OpenPanel stores the follow-up, the
// ad gate and the attempt, then activates the node; OnEnable resets the once-only flag and starts
// two timers. Continue is reached from the full-screen button or from the later timer, whichever
// comes first, and closes the panel, runs or gates the follow-up and reports the level. Create
// builds the whole tree on an inactive node, with the helpers of the unnamed namespace filling in
// its particle emitters.
void SuccessPanel::OpenPanel(std::function<void()> onContinue, AdBreak* breakBeforeAd, LevelRuntimeData* attempt,
                             int wonIndex) {
  Engine::Node* node = GetNode();
  // OnDisable clears levelRuntimeData, so the new attempt may be stored only after this
  // switch-off; set earlier, it could be lost when the panel is reopened while showing.
  node->SetActive(false);  // a panel still hiding starts its celebration again
  adBreak = breakBeforeAd;
  levelRuntimeData = attempt;
  wonLevelIndex = wonIndex;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayBackgroundMusic(BackgroundMusicType::GamePlay, false);
  AudioManager::PlaySound("win", GetNode()->Position());
  continueAction = std::move(onContinue);
  // Last, because activation starts the timers and makes the button reachable, and both lead to
  // Continue, which reads the fields set above.
  node->SetActive(true);
}

void SuccessPanel::OnEnable() {
  hasContinued = false;
  RandomizeTextSprite();
  if (Engine::Node* fireworks = fireworksEffect.Get()) fireworks->SetActive(true);
  // Confetti goes off here so that the timer's SetActive(true) is a real activation on every
  // opening: its 160 starting pieces come from burstOnEnable.
  if (Engine::Node* confetti = confettiEffect.Get()) confetti->SetActive(false);
  CancelTimers();
  // The callbacks capture a Ref instead of this and test what it gives when they fire, so they do
  // nothing once the panel can no longer be reached.
  const Engine::Ref<SuccessPanel> self(this);
  _confettiTimer = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self] {
        SuccessPanel* panel = self.Get();
        if (Engine::Node* confetti = panel ? panel->confettiEffect.Get() : nullptr) confetti->SetActive(true);
      },
      CONFETTI_DELAY);
  // Fires 1.3 s after the confetti starts (2.0 - 0.7). A tap before then runs Continue first,
  // which cancels this timer, and the confetti one too if it is still waiting.
  _continueTimer = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self] {
        if (SuccessPanel* panel = self.Get()) panel->Continue();
      },
      CONTINUE_DELAY);
}

void SuccessPanel::OnDisable() {
  CancelTimers();
  // The attempt is borrowed from the caller, not owned, so the pointer is not kept beyond the
  // opening.
  levelRuntimeData = nullptr;
}

void SuccessPanel::CancelTimers() {
  _confettiTimer.Cancel();
  _continueTimer.Cancel();
}

// With no image or an empty list the headline keeps its current picture, and no index is drawn
// from an empty range.
void SuccessPanel::RandomizeTextSprite() {
  Engine::UI::Image* image = textImage.Get();
  if (!image || textSprites.empty()) return;
  image->SetSprite(textSprites[static_cast<std::size_t>(
      Corvane::Runtime::Utils::Random::Range(0, static_cast<int>(textSprites.size())))]);
}

void SuccessPanel::Continue() {
  // A closing panel can still receive a tap, so this flag, not the panel's visibility, keeps the
  // follow-up and the report from running twice. OnEnable resets it for the next opening.
  if (hasContinued) return;
  hasContinued = true;
  CancelTimers();
  // The report describes the attempt as it was won; the follow-up may already start the next one.
  const int levelNumber = levelRuntimeData ? levelRuntimeData->GetCurrentLevel() : 0;
  // Without an attempt the report still goes out, with level 0, duration 0 and no ads viewed.
  const auto duration = levelRuntimeData ? static_cast<float>(levelRuntimeData->GetLevelDuration()) : 0.0f;
  const bool viewedAds = levelRuntimeData && levelRuntimeData->isViewAds;

  if (AudioManager* audio = AudioManager::Instance()) audio->PlayBackgroundMusic(BackgroundMusicType::GamePlay, true);
  // Looked up by the base type, which finds the UIFadeUp that Create puts on this node.
  if (auto* effect = GetComponent<Corvane::Runtime::UI::UIEffect>()) effect->Close();

  // The win was kept when it was declared; the ad-break threshold compares the index of the level won.
  const std::function<void()> followUp = continueAction;
  AdBreak* gate = adBreak.Get();
  // Without a gate the follow-up runs directly whatever the rule answers, so a missing ad break
  // does not hold up the game.
  if (!GameplayUIRules::BreakBeforeWin(wonLevelIndex, Configurations::remoteConfig().interAdsConfig.value) || !gate) {
    // The local copy is called because a follow-up may lead to OpenPanel, which replaces
    // continueAction; running the member itself could destroy the function during its own call.
    if (followUp) followUp();
  } else {
    gate->Show(followUp, Configurations::FA_END_LEVEL);
  }
  if (Global* global = Global::Instance()) global->ShowBanner(true);
  TolpaArrowTracker::TrackEndLevel(levelNumber, duration, true, "", viewedAds, viewedAds, false);
}

// ---- The panel --------------------------------------------------------------------------------------

namespace {

// Shared by the sunburst and the headline, so that the rays keep turning around the centre of the
// words.
constexpr glm::vec2 HEADLINE_AT{0, 330};
constexpr Theme::Rgba SUNBURST_TINT = Theme::Rgba::Hex(0xFFE58A, 150);

// ACCENT is added unconditionally, so the list has at least one entry; an emitter with an empty
// list would draw its particles white.
std::vector<glm::vec4> CelebrationColors() {
  std::vector<glm::vec4> colors;
  for (std::size_t i = 0; i < Theme::PIECE_COLORS.size(); ++i) {
    if (Theme::PIECE_COLORS[i] != Theme::TEXT_LIGHT) colors.push_back(Theme::PIECE_COLORS[i].ToVec4());
  }
  colors.push_back(Theme::ACCENT.ToVec4());
  return colors;
}

// Bursts high on the screen: a ring of streaks that grows and fades, sparks flying out of its centre,
// and sparkles twinkling everywhere.
void Fireworks(UiParticles& particles) {
  const auto colors = CelebrationColors();
  // One ring every 0.45 s, growing to 2.4 times its start size (220 ends at 528). With lives of up
  // to 1.0 s, as many as three can overlap, at ages such as 0, 0.45 and 0.9 s.
  const UiParticles::Emitter ring{.shapes = {{std::string(Theme::Sprites::FIREWORK_BURST)}},
                                  .colors = colors,
                                  .areaMin = {0.15f, 0.58f},
                                  .areaMax = {0.85f, 0.9f},
                                  .lifetime = {0.8f, 1.0f},
                                  .size = {160, 220},
                                  .endScale = 2.4f,
                                  .fadeFrom = 0.35f,
                                  .burstInterval = 0.45f,
                                  .burstCount = 1,
                                  .burstFromOnePoint = true};
  // No area is set because withPrevious and the ring's burstFromOnePoint place all the sparks at
  // the ring's own point. Drag 1.8 takes about 3% of the speed per frame at 60 frames per second
  // (1.8 / 60), so they shoot out and then hang.
  const UiParticles::Emitter sparks{.shapes = {{std::string(Theme::Sprites::FIREWORK_SPARK)}},
                                    .colors = colors,
                                    .speed = {320, 560},
                                    .lifetime = {0.7f, 1.1f},
                                    .size = {26, 44},
                                    .gravity = 240,
                                    .drag = 1.8f,
                                    .endScale = 0.4f,
                                    .fadeFrom = 0.5f,
                                    .burstCount = 20,
                                    .withPrevious = true};
  // The six at enable match the steady state: 8 per second with a mean life of 0.7 s keeps about
  // 5.6 alive at the authored rate, so the screen does not start empty.
  const UiParticles::Emitter sparkles{.shapes = {{std::string(Theme::Sprites::SPARKLE)}},
                                      .colors = {Theme::TEXT_LIGHT.ToVec4(), Theme::ACCENT.ToVec4()},
                                      .areaMin = {0.05f, 0.3f},
                                      .areaMax = {0.95f, 0.95f},
                                      .lifetime = {0.5f, 0.9f},
                                      .size = {40, 72},
                                      .spin = {30, 120},
                                      .endScale = 0.2f,
                                      .burstOnEnable = 6,
                                      .rate = 8};
  // The order matters: withPrevious ties the sparks to the entry right before them, so the ring
  // must stay directly in front. Sparkles have no burst interval and run on the rate alone.
  particles.emitters = {ring, sparks, sparkles};
}

// Paper pieces raining down from above the screen, turning and flipping.
void Confetti(UiParticles& particles) {
  const auto& pieces = Theme::Sprites::CONFETTI;  // square, strip, circle, star, curl
  // Headings of 150 to 210 degrees spread 30 either side of straight down (180). Aspects multiply
  // the size, so a strip of size 50 is 20 by 60. Gravity against drag levels the fall off near 480
  // / 0.9 = 533 units per second. At authored counts at most about 160 + 36 * 4.5 = 322 pieces
  // live at once, well under the default maximum of 800.
  particles.emitters = {{.shapes = {{std::string(pieces[0]), {0.8f, 0.8f}},
                                    {std::string(pieces[1]), {0.4f, 1.2f}},
                                    {std::string(pieces[2]), {0.7f, 0.7f}},
                                    {std::string(pieces[3]), {1, 1}},
                                    {std::string(pieces[4]), {1, 1}}},
                         .colors = CelebrationColors(),
                         .areaMin = {0, 0.96f},
                         .areaMax = {1, 1.06f},
                         .direction = {150, 210},
                         .speed = {60, 280},
                         .lifetime = {3.5f, 4.5f},
                         .size = {40, 60},
                         .spin = {90, 360},
                         .flip = {0.5f, 1.5f},
                         .gravity = 480,
                         .drag = 0.9f,
                         .burstOnEnable = 160,
                         .rate = 36}};
}

// The layer fills the panel, so it must not be a raycast target, or it could take the taps meant
// for the button on the parent. Each layer gets its own seed so that the two do not share one
// random sequence.
UiParticles* Effect(const std::string& name, Engine::Node& parent, std::uint32_t seed) {
  auto* particles = ThemeWidgets::Fill(name, parent)->GetNode()->AddComponent<UiParticles>();
  particles->SetRaycastTarget(false);
  particles->SetSeed(seed);
  return particles;
}

}  // namespace

SuccessPanel* SuccessPanel::Create(Engine::Node& parent) {
  using namespace ThemeWidgets;
  Engine::Node& node = *Fill("SuccessPanel", parent)->GetNode();
  // Inactive before any component is added, so that OnEnable does not start timers or emit
  // particles on a half-built panel. OpenPanel activates it later.
  node.SetActive(false);
  // A light veil: the board's clear-out still shows under the celebration. A tap anywhere continues.
  auto* veil = node.AddComponent<Engine::UI::Image>();
  veil->SetColor(Theme::SCRIM.WithAlpha(90).ToVec4());
  auto* panel = node.AddComponent<SuccessPanel>();
  Bind(node.AddComponent<Engine::UI::Button>(), panel, &SuccessPanel::Continue);
  auto* fade = node.AddComponent<Corvane::Runtime::UI::UIFadeUp>();
  fade->duration = Theme::DURATION_FADE;

  UiParticles* fireworks = Effect("Fireworks", node, 11);
  Fireworks(*fireworks);
  panel->fireworksEffect = fireworks->GetNode();

  Engine::UI::Image* sunburst = Picture("Sunburst", node, Theme::Sprites::SUNBURST, {1100, 1100}, HEADLINE_AT, SUNBURST_TINT);
  // A turn of -360 ends at the angle it started from, so FastBeyond360 is needed for it to move at
  // all. Linear easing keeps the speed constant across the seam between loops.
  Engine::TweenLocalRotate(sunburst->GetNode(), {0, 0, -360}, Theme::SUNBURST_TURN, Engine::RotateMode::FastBeyond360)
      .SetEase(Engine::Ease::Linear)
      .SetLoops(-1);

  // This picture stands until OnEnable picks one. RandomizeTextSprite swaps the sprite and not the
  // box, so all the headline pictures have to suit 880 by 298.
  Engine::UI::Image* headline = Picture("Headline", node, Theme::Sprites::SUCCESS_HEADLINES[0], {880, 298}, HEADLINE_AT);
  for (const auto sprite : Theme::Sprites::SUCCESS_HEADLINES) panel->textSprites.emplace_back(sprite);
  panel->textImage = headline;
  headline->GetNode()->SetActive(false);  // its zoom is set up before its first show
  auto* zoom = headline->GetNode()->AddComponent<Corvane::Runtime::UI::UIZoom>();
  zoom->startScale = glm::vec3(0.3f);
  zoom->duration = Theme::DURATION_SLOW;
  zoom->closeDuration = Theme::DURATION_FADE;
  headline->GetNode()->SetActive(true);
  // Continue calls Close on the fade alone; the headline's zoom is tied to the panel's effect
  // through this list.
  fade->childEffects.emplace_back(zoom);

  Picture("Mascot", node, Theme::Sprites::MASCOT_LOVE, {300, 300}, {0, -90});
  Engine::Node& caption = *Box("Tap To Continue", node, {900, 80}, {0, -620})->GetNode();
  Label("Text", caption, "Tap to continue", Theme::FONT_BODY, Theme::TEXT_LIGHT, Theme::SHADOW, true, true);

  UiParticles* confetti = Effect("Confetti", node, 29);
  Confetti(*confetti);
  panel->confettiEffect = confetti->GetNode();
  return panel;
}

}  // namespace TolpaArrow
