// ToastManager: the persistent service that shows a short message on the toast element and hides it
// again two seconds (game time) after the latest message.
#pragma once

#include <optional>
#include <string>

#include "Corvane/Runtime/Data/Singleton.h"
#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

// Created by the first use of its instance unless a scene holds it; lives for the whole run.
class ToastManager : public Corvane::Runtime::Data::Singleton<ToastManager> {
 public:
  // A toast stays up this long after its latest message before it hides.
  static constexpr float HIDE_DELAY = 2.0f;

  // The toast element: a show-and-hide effect on it and a text among its children. When the scene
  // gives none, the first toast builds the game's own on the overlay canvas.
  Engine::Ref<Engine::Node> toast;

  // Shows the message, replaying the show effect even over a toast on screen (or one hiding), and
  // restarts the period before the hide.
  void ShowToast(const std::string& message);
  // ShowToast on the instance; nothing once the application is quitting.
  static void Show(const std::string& message);

  // The latest message shown (empty before the first).
  const std::string& LastMessage() const { return _lastMessage; }
  // A hide is scheduled and has not fired yet.
  bool IsHidePending() const { return _hideToastCts.has_value(); }

  // The game's toast, inactive, under `parent`: a dark pill hugging one line of white body text,
  // fading in and out, letting taps through.
  static Engine::Node* CreateToastElement(Engine::Node& parent);

 protected:
  void OnDestroy() override;

 private:
  Engine::Node* Element();
  void HideToast();

  std::optional<Corvane::Runtime::Utils::CancellationHandle> _hideToastCts;
  std::string _lastMessage;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ToastManager, "TolpaArrow.Runtime.CoreSystem", "ToastManager");
