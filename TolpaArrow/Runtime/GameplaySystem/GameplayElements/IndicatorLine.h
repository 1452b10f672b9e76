// IndicatorLine: the dotted line ahead of a head, drawn as a row of tiles of one sprite; the first tile's
// colour and sorting order (what a highlight sets) carry over to the rest.
#pragma once

#include "Engine/Core/Component.h"

namespace TolpaArrow {

class IndicatorLine : public Engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace TolpaArrow
