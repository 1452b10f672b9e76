// Fixture of the UI tests: a 1080 x 1920 screen (canvas scale 1), a pointer feed, fixed-width text, no
// sprite files, and element builders.
#pragma once

#include <string>

#include "EngineTest.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/FixedWidthTextMeasurer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerFeed.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SpriteTable.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiSystem.h"

namespace UiTesting {

class UiTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetScreen({1080, 1920});
    ui().Events().SetPointerSource(&feed);
    ui().SetTextMeasurer(&fixedWidthText);
    ui().SetSpriteMetrics(&sprites);
    canvas = Engine::UI::Canvas::Create("Canvas");
  }

  static Engine::UI::UiSystem& ui() { return Engine::UI::UiSystem::Get(); }
  // A new logical screen size, with the canvases refitted to it.
  static void SetScreen(glm::vec2 size) {
    Engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Engine::UI::Canvas::ForceUpdateCanvases();
  }

  // A rect under `parent` (the canvas when null) centred at `center` (canvas units from the canvas centre).
  Engine::UI::RectTransform* Element(const std::string& name, glm::vec2 center, glm::vec2 size,
                                     Engine::Node* parent = nullptr) {
    auto* rect = Engine::UI::RectTransform::Create(name, parent ? parent : canvas->GetNode());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(center);
    return rect;
  }
  Engine::UI::Image* Panel(const std::string& name, glm::vec2 center, glm::vec2 size, glm::vec4 color = glm::vec4(1),
                           Engine::Node* parent = nullptr) {
    auto* image = Element(name, center, size, parent)->GetNode()->AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    return image;
  }
  Engine::UI::Button* MakeButton(const std::string& name, glm::vec2 center, glm::vec2 size, int& clicks,
                                 Engine::Node* parent = nullptr) {
    auto* node = Panel(name, center, size, glm::vec4(1), parent)->GetNode();
    auto* button = node->AddComponent<Engine::UI::Button>();
    button->onClick.Connect([&clicks] { ++clicks; });
    return button;
  }

  // Screen point of a point given in canvas units from the canvas centre (scale 1).
  static glm::vec2 At(glm::vec2 fromCenter) { return {540 + fromCenter.x, 960 + fromCenter.y}; }

  // A press and release on two frames.
  void Tap(glm::vec2 screen, int pointer = 0) {
    feed.Press(pointer, screen);
    Step();
    feed.Release(pointer);
    Step();
  }

  Engine::UI::PointerFeed feed;
  Engine::UI::FixedWidthTextMeasurer fixedWidthText;
  Engine::UI::SpriteTable sprites;
  Engine::UI::Canvas* canvas = nullptr;
};

}  // namespace UiTesting
