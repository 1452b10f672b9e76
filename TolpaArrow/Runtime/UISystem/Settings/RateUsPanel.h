// RateUsPanel: five stars that lead a happy player (five stars) to the store's in-app review and thank
// everyone else; it never opens again once the player has rated.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Image;
}

namespace TolpaArrow {

class RateUsPanel : public Engine::Component {
 public:
  static constexpr int MAX_RATING = 5;
  static constexpr const char* THANKS_TOAST = "Thanks for your feedback!";
  // Starts every log line of the review flow.
  static constexpr const char* REVIEW_LOG = "In_App_Review - ";

  std::vector<Engine::Ref<Engine::UI::Image>> starImages;  // the stars in order
  std::string filledStarSprite;
  std::string emptyStarSprite;
  int currentRating = 0;

  // Nothing once the player has rated; otherwise five stars lit and the panel shown.
  void OpenPanel();
  // Star i (from 0) lit when i < rating.
  void SetStarRating(int rating);
  // Marks the player as rated, passes five stars on to the store review (not waited for) and thanks the
  // others with a toast, and hides the panel at once.
  void SubmitRating();
  // The store review, leaving the rated mark alone.
  void RateAndReview();
  // The store's in-app review flow: request, then launch; an error of either step is logged by its code's
  // name and ends the flow. The store alone decides whether a dialog shows.
  static Engine::Task<> StartTheReview();

  // The game's rate-us card under `parent` (inactive): the mascot, the stars, submit and close.
  static RateUsPanel* Create(Engine::Node& parent);
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::RateUsPanel, "TolpaArrow.Runtime.UISystem", "RateUsPanel");
