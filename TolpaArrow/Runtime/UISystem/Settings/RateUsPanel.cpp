// RateUsPanel: the stars, the rating's outcome, the store review flow and the game's rate-us card.
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"

#include <exception>
#include <memory>
#include <string>

#include "Corvane/Runtime/UI/UIPanelEffect.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Platform/Device/StoreReview.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

// The steps of the review flow answer on later frames; this waits for one and logs its error.
Engine::Task<bool> Completed(std::shared_ptr<Platform::ReviewOperation> step) {
  // A missing step counts as failed, so callers may pass on whatever the client returned.
  if (!step) co_return false;
  // The wait holds its own share of the step, which keeps it alive until it is done; the error is
  // read only after that.
  auto answered = Engine::WaitUntil([step] { return step->IsDone(); });
  co_await answered;
  if (step->Error() == Platform::EReviewErrorCode::NoError) co_return true;
  Engine::Debug::LogWarning(std::string(RateUsPanel::REVIEW_LOG) + std::string(Platform::ReviewErrorName(step->Error())));
  co_return false;
}

}  // namespace

void RateUsPanel::OpenPanel() {
  try {
    if (PlayerData::Instance().rated) return;
    // The panel is reused, so each opening resets the choice. Submitting without touching a star
    // therefore counts as MAX_RATING.
    SetStarRating(MAX_RATING);
    GetNode()->SetActive(true);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void RateUsPanel::SetStarRating(int rating) {
  // Kept for SubmitRating, which decides by this number and not by the pictures.
  currentRating = rating;
  for (std::size_t i = 0; i < starImages.size(); ++i) {
    if (Engine::UI::Image* star = starImages[i].Get()) {
      // Indices start at 0, so a rating of 3 fills stars 0, 1 and 2 and empties the rest.
      star->SetSprite(static_cast<int>(i) < rating ? filledStarSprite : emptyStarSprite);
    }
  }
}

void RateUsPanel::SubmitRating() {
  try {
    // Set before the outcome is known: a low rating or a failed review flow also keeps OpenPanel
    // from showing the panel again.
    PlayerData::Instance().rated = true;
    // A rating of 4 gets the toast; only one above it goes to the store review.
    if (currentRating > 4) {
      StartTheReview();
    } else {
      ToastManager::Show(THANKS_TOAST);
    }
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
  // Outside the try, so the panel closes even when the record or the review throws.
  GetNode()->SetActive(false);
}

// Goes straight to the store's flow, without looking at the stars, marking the player as rated or
// closing the panel.
void RateUsPanel::RateAndReview() { StartTheReview(); }

Engine::Task<> RateUsPanel::StartTheReview() {
  std::shared_ptr<Platform::IStoreReviewClient> client = Platform::StoreReview::CreateClient();
  Engine::Debug::Log(std::string(REVIEW_LOG) + client->ToString());
  auto request = client->RequestReviewFlow();
  // The launch needs the request's info, so the flow ends here if the request failed. This also
  // covers a null request, which is then not read below.
  if (!co_await Completed(request)) co_return;
  auto launch = client->LaunchReviewFlow(request->Info());
  // Waited for only so that an error is logged; the result changes nothing.
  co_await Completed(launch);
}

RateUsPanel* RateUsPanel::Create(Engine::Node& parent) {
  using namespace ThemeWidgets;
  UseThemeSlices();
  Engine::UI::RectTransform* root = Fill("RateUsPanel", parent);
  Engine::Node& node = *root->GetNode();
  // Create does not switch it back on: the panel stays hidden until OpenPanel.
  node.SetActive(false);
  node.AddComponent<Engine::UI::Image>()->SetColor(Theme::SCRIM.ToVec4());  // dims and stops taps behind it
  auto* panel = node.AddComponent<RateUsPanel>();
  panel->filledStarSprite = std::string(Theme::Sprites::STAR_FULL);
  panel->emptyStarSprite = std::string(Theme::Sprites::STAR_EMPTY);

  Engine::UI::Image* card = Sliced("Card", node, Theme::Sprites::PANEL, {Theme::CARD_WIDTH, 820}, {0, -60});
  Engine::Node& face = *card->GetNode();
  auto* effect = node.AddComponent<Corvane::Runtime::UI::UIPanelEffect>();
  effect->panel = card->GetRectTransform();

  Picture("Mascot", face, Theme::Sprites::MASCOT_LOVE, {300, 300}, {0, 440});
  TitleRibbon(face, "Enjoying Tolpa?", 720, {0, 250}, Theme::ACCENT_RIM, Darker(Theme::ACCENT_RIM, 0.3f));
  Label("Prompt", *Box("Prompt", face, {720, 80}, {0, 120})->GetNode(), "Tap a star to rate us!", Theme::FONT_BODY,
        Theme::INK_SOFT, std::nullopt, false);

  constexpr float STAR = 128;
  constexpr float STAR_STEP = STAR + Theme::SPACE_S;
  // Stars are added from left to right, and SetStarRating relies on that order. The third one (i =
  // 2) sits at x 0, the first two steps to its left.
  for (int i = 0; i < MAX_RATING; ++i) {
    Engine::UI::Image* star = Picture("Star " + std::to_string(i + 1), face, Theme::Sprites::STAR_FULL, {STAR, STAR},
                                      {(i - 2) * STAR_STEP, -20});
    panel->starImages.emplace_back(star);
    // The rating is copied into each handler as i + 1, so the first star gives 1.
    MakeButton(*star)->onClick.Connect([self = Engine::Ref<RateUsPanel>(panel), rating = i + 1] {
      if (RateUsPanel* owner = self.Get()) owner->SetStarRating(rating);
    });
  }

  const ButtonLook submitLook{Theme::Sprites::BUTTON_PRIMARY, Theme::PRIMARY_RIM, Theme::Sprites::ICON_CHECK};
  LabelledButton("Submit", face, "Submit", submitLook, {520, Theme::BUTTON_HEIGHT}, {0, -250})
      ->onClick.Connect([self = Engine::Ref<RateUsPanel>(panel)] {
        if (RateUsPanel* owner = self.Get()) owner->SubmitRating();
      });

  // Closing leaves the rated mark alone, so a player who closes without submitting can be asked
  // again.
  Engine::UI::Image* close = Picture("Close", face, Theme::Sprites::CLOSE_BUTTON, {112, 112}, {380, 370});
  MakeButton(*close)->onClick.Connect([fx = Engine::Ref<Corvane::Runtime::UI::UIPanelEffect>(effect)] {
    if (auto* hide = fx.Get()) hide->Close();
  });
  panel->SetStarRating(MAX_RATING);
  return panel;
}

}  // namespace TolpaArrow
