// LoadingPanel: the transition's steps and the game's panel.
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"

#include <exception>
#include <string>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Corvane/Runtime/UI/UIFadeUp.h"
#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/RectTransform.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/SkeletonSequencePlayer.h"
#include "TolpaArrow/Runtime/UISystem/MoveUIBackground.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {

// Covers the screen while a level change happens behind it. ShowLoadingPanel hands over to Run, a
// static coroutine that shows the panel, saves, waits, runs the caller's action and hides the
// panel. Run holds a Ref instead of `this`, because the panel can be destroyed while the coroutine
// is suspended, and it looks the panel up again after each such point. Create builds the inactive
// node tree and fills the two animation references that Appear reads.
Engine::Task<> LoadingPanel::ShowLoadingPanel(std::function<void()> onShown) {
  return Run(Engine::Ref<LoadingPanel>(this), std::move(onShown));
}

Engine::Task<> LoadingPanel::Run(Engine::Ref<LoadingPanel> self, std::function<void()> onShown) {
  if (LoadingPanel* panel = self.Get()) {
    panel->Appear();
    // A save that throws a standard exception is logged and goes no further, so the wait and the
    // caller's action still follow.
    try {
      DataManager::Instance().Save();
    } catch (const std::exception& error) {
      Engine::Debug::LogException(error, panel);
    }
  }
  co_await Engine::Delay(WAIT_MS);
  // The pointer taken before the wait may be stale by now, so the Ref is asked again.
  LoadingPanel* panel = self.Get();
  if (!panel) co_return;
  if (onShown) {
    try {
      onShown();
    } catch (const std::exception& error) {
      Engine::Debug::LogException(error, panel);
    }
  }
  // The action may have destroyed the panel (a scene change).
  if (LoadingPanel* still = self.Get()) still->Hide();
}

void LoadingPanel::Appear() {
  try {
    // The sequence comes first because it carries on into the idle animation. The bare graphic is
    // the fallback: it plays the appear animation once, without looping, and only if it has a
    // state.
    if (SkeletonSequencePlayer* sequence = loadingSequence.Get()) {
      sequence->PlaySequence();
    } else if (Engine::Puppet* graphic = loadingGraphic.Get(); graphic && graphic->State()) {
      graphic->State()->SetAnimation(0, APPEAR_ANIMATION, false);
    }
    GetNode()->SetActive(true);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void LoadingPanel::Hide() {
  try {
    // With an effect on the node, hiding is left to its Close; without one, the node is switched
    // off at once.
    if (auto* effect = GetComponent<Corvane::Runtime::UI::UIEffect>()) {
      effect->Close();
    } else {
      GetNode()->SetActive(false);
    }
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

LoadingPanel* LoadingPanel::Create(Engine::Node& parent) {
  using namespace ThemeWidgets;
  Engine::Node& node = *Fill("LoadingPanel", parent)->GetNode();
  node.SetActive(false);
  MoveUIBackground::CreateBackdrop(node);  // opaque: the level is built behind it
  auto* panel = node.AddComponent<LoadingPanel>();
  auto* fade = node.AddComponent<Corvane::Runtime::UI::UIFadeUp>();
  fade->duration = Theme::DURATION_FADE;

  Picture("Wordmark", node, Theme::Sprites::WORDMARK, {609, 279}, {0, 603});
  // The mascot hangs on the puppet's bone, so the appear animation squashes and bounces it.
  Engine::Node& rig = *Box("Mascot Rig", node, {1, 1}, {0, 120})->GetNode();
  auto* puppet = rig.AddComponent<Engine::Puppet>();
  // When loading fails, loadingGraphic and loadingSequence both stay empty, so Appear skips the
  // animation and just activates the panel.
  if (puppet->Load(PUPPET)) {
    if (Engine::Node* bone = puppet->Bone("mascot")) {
      Picture("Mascot", *bone, Theme::Sprites::MASCOT, {520, 520}, {0, 240});  // the bone is at its feet
    }
    panel->loadingGraphic = puppet;
    auto* sequence = rig.AddComponent<SkeletonSequencePlayer>();
    sequence->skeletonAnimation = puppet;
    sequence->skeletonAnimationNames = {APPEAR_ANIMATION, IDLE_ANIMATION};
    // The blend from appear to idle takes the default mix of the puppet's own data, so its timing
    // is set there and not here.
    sequence->fadeTransitionDuration = puppet->State()->Data().DefaultMix();
    panel->loadingSequence = sequence;
  } else {
    Engine::Debug::LogError(std::string("LoadingPanel: no puppet ") + PUPPET + "; the mascot stands still", panel);
    Picture("Mascot", rig, Theme::Sprites::MASCOT, {520, 520});
  }
  Engine::Node& caption = *Box("Caption", node, {800, 90}, {0, -260})->GetNode();
  Label("Text", caption, "Loading...", Theme::FONT_HEADING, Theme::TEXT_LIGHT, Theme::SHADOW, true, true);
  return panel;
}

}  // namespace TolpaArrow
