// ToastManager: the toast's show, its timed hide, and the game's toast element built from the theme.
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"

#include <exception>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Corvane/Runtime/UI/UIFadeUp.h"
#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiSystem.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

// Where the toast's centre sits, in reference units from the screen's centre: in the band between the
// lowest card's drawn edge (about 593 below) and the tops of the home path's play control and the
// in-level boosters (about 702 below), so that it covers neither a card's buttons and labels nor the
// controls under them.
constexpr float TOAST_Y = -648;
// Room between the text and the pill's edge, in reference pixels; with the text's line the pill is about
// 96 tall (it fits the band), and its straight middle stays tall enough for its slices to meet cleanly.
constexpr float PAD_X = 7 * Theme::SPACE_UNIT;
constexpr float PAD_Y = 2.75f * Theme::SPACE_UNIT;

void UsePillSlices() {
  if (const auto borders = Theme::FindSlice(Theme::Sprites::PILL)) {
    Engine::UI::UiSystem::Get().Sprites().SetBorder(
        std::string(Theme::Sprites::PILL), glm::vec4(borders->left, borders->bottom, borders->right, borders->top));
  }
}

}  // namespace

Engine::Node* ToastManager::CreateToastElement(Engine::Node& parent) {
  using namespace Engine::UI;
  UsePillSlices();
  RectTransform* rect = RectTransform::Create("Toast", &parent);
  Engine::Node* node = rect->GetNode();
  node->SetActive(false);  // the effect is set up before the first show
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetAnchoredPosition({0, TOAST_Y});

  auto* pill = node->AddComponent<Image>();
  pill->SetSprite(std::string(Theme::Sprites::PILL));
  pill->SetType(ImageType::Sliced);
  pill->SetRaycastTarget(false);
  auto* row = node->AddComponent<HorizontalLayoutGroup>();
  row->SetPadding({PAD_X, PAD_X, PAD_Y, PAD_Y});
  row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  row->SetChildControlSize(true, true);
  auto* fitter = node->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(FitMode::PreferredSize);
  fitter->SetVerticalFit(FitMode::PreferredSize);
  auto* group = node->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  auto* fade = node->AddComponent<Corvane::Runtime::UI::UIFadeUp>();
  fade->duration = Theme::DURATION_PANEL;
  fade->deltaTimeIndependent = true;  // a toast also shows while game time stands still

  auto* label = RectTransform::Create("Message", node)->GetNode()->AddComponent<Text>();
  label->SetFontSize(Theme::FONT_BODY);
  label->SetBold(true);
  label->SetColor(Theme::TEXT_LIGHT.ToVec4());
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return node;
}

Engine::Node* ToastManager::Element() {
  if (!toast) toast = CreateToastElement(*Engine::UI::Canvas::Overlay().GetNode());
  return toast.Get();
}

void ToastManager::ShowToast(const std::string& message) {
  _lastMessage = message;
  Engine::Node* element = Element();
  element->SetAsLastSibling();  // over whatever else the overlay shows
  element->SetActive(false);
  element->SetActive(true);
  if (auto* text = element->GetComponentInChildren<Engine::UI::Text>(true)) text->SetText(message);

  if (_hideToastCts) _hideToastCts->Cancel();
  _hideToastCts = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self = Engine::Ref<ToastManager>(this)] {
        if (ToastManager* manager = self.Get()) manager->HideToast();
      },
      HIDE_DELAY);
}

void ToastManager::Show(const std::string& message) {
  if (ToastManager* manager = Instance()) manager->ShowToast(message);
}

void ToastManager::HideToast() {
  _hideToastCts.reset();
  Engine::Node* element = toast.Get();
  if (!element) return;
  if (auto* effect = element->GetComponent<Corvane::Runtime::UI::UIEffect>()) {
    effect->Close();
  } else {
    element->SetActive(false);
  }
}

void ToastManager::OnDestroy() {
  if (_hideToastCts) _hideToastCts->Cancel();
  _hideToastCts.reset();
}

}  // namespace TolpaArrow
