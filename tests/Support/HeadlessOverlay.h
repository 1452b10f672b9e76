// HeadlessOverlay: an offscreen display drawn in the frame loop with the developer overlay over it, for
// tests of developer panels. The overlay goes first, then the static state, then the display.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/Render/Display.h"

namespace TestSupport {

struct HeadlessOverlay {
  ::testing::AssertionResult OpenDisplay() {
    Engine::DisplayOptions options;
    options.headless = true;
    std::string error;
    display = Engine::Display::Open(options, error);
    if (!display) return ::testing::AssertionFailure() << error;
    display->Device().AttachToFrameLoop();
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult StartOverlay() {
    overlay.reset();
    std::string error;
    overlay = Engine::DevOverlay::Start(*display, error);
    return overlay ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << error;
  }

  std::unique_ptr<Engine::Display> display;
  std::unique_ptr<Engine::DevOverlay> overlay;
};

}  // namespace TestSupport
