// The UI as the render device's overlay.
#include "Engine/UI/UiOverlay.h"

#include <memory>

#include "Engine/Render/RenderDevice.h"
#include "Engine/UI/UiPainter.h"
#include "Engine/UI/UiSystem.h"

namespace Engine::UI {

void UiOverlay::Attach(RenderDevice& device) {
  auto painter = std::make_shared<UiPainter>();
  // The subscription lives as long as the device's event.
  device.overlay.Connect([painter](ScreenPainter& screen) {
    if (UiSystem* ui = UiSystem::Find()) painter->Paint(ui->BuildDrawList(), screen, ui->Sprites());
  });
}

}  // namespace Engine::UI
