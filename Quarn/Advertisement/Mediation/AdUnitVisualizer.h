// One row of the ad debug panel: an ad unit's label and id, its state in the state's colour and its eCPM,
// read from the unit every frame; a click loads a unit that has none or failed, and shows a loaded one.
#pragma once

#include <memory>
#include <string>

#include "Engine/Render/Color.h"
#include "Quarn/Advertisement/Mediation/EAdUnitState.h"

namespace Quarn::Advertisement::Mediation {

class AdUnit;

class AdUnitVisualizer {
 public:
  // A text of the row as drawn: what it says and in which colour.
  struct TextWidget {
    std::string text;
    Engine::Color color{1, 1, 1, 1};
  };

  static constexpr Engine::Color LoadingColor{1, 0.9215686f, 0.0156863f, 1};
  static constexpr Engine::Color LoadedColor{0, 1, 0, 1};
  static constexpr Engine::Color LoadFailedColor{1, 0, 0, 1};
  static constexpr Engine::Color DisplayedColor{0, 1, 1, 1};
  static constexpr Engine::Color OtherColor{1, 1, 1, 1};
  static Engine::Color ColorFor(EAdUnitState state);

  // Keeps the unit (a row outlives nothing: once the unit is gone the row stops reading it);
  // the id text is its label, a line break and its ad unit id.
  void SetAdUnit(AdUnit* adUnit);
  // The state's name in its colour, and "$" with the eCPM to two decimals (empty while it is 0).
  void Update();
  // None or LoadFailed: a load without callbacks; Loaded: the unit's show; any other state: nothing.
  void OnClick();

  // The unit while it lives; null before SetAdUnit and once it is gone.
  AdUnit* Unit() const;
  const TextWidget& TxtId() const { return txtId; }
  const TextWidget& TxtState() const { return txtState; }
  const TextWidget& TxtRevenue() const { return txtRevenue; }

 private:
  TextWidget txtId;
  TextWidget txtState;
  TextWidget txtRevenue;
  AdUnit* _adUnit = nullptr;
  std::weak_ptr<int> _adUnitLife;
  Engine::Color _textColor = OtherColor;
};

}  // namespace Quarn::Advertisement::Mediation
