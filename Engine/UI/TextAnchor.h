// Where content sits inside a rect (the engine's nine anchors, upper row first), as fractions.
#pragma once

#include "Engine/Render/ScreenPainter.h"

namespace Engine::UI {

// 0, 0.5 or 1 along x (left to right).
inline float HorizontalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
// 0, 0.5 or 1 measured down from the top (upper, middle, lower).
inline float VerticalFractionFromTop(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace Engine::UI
