// QualityPanel: the developer overlay's panel of the graphics quality: the level and its mode, the device's
// tier and figures (simulated or this machine's), a button per level and one for automatic mode, simulated
// devices to run the device rules on, and the frame-rate check's accumulators.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/DevOverlay/DevPanelHandle.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class QualityPanel : public Engine::Component {
 public:
  static constexpr const char* PANEL = "Graphics Quality";

  struct SimulatedDevice {
    std::string label;
    std::string platform;
    std::string gpu;
    int ramMb;
    int cores;
    std::string model;
  };
  static const std::vector<SimulatedDevice>& SimulatedDevices();

  // What the panel shows, row by row: a name and its value.
  std::vector<std::pair<std::string, std::string>> Rows() const;
  // The player's choice of a level, as the quality manager stores it.
  void ChooseLevel(int index);
  void Automatic();
  // The device as the platform would report it, then the automatic detection on it.
  void Simulate(const SimulatedDevice& device);
  void UseThisMachine();

 protected:
  void Awake() override;

 private:
  void Draw();
  Engine::DevPanelHandle _panel;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::QualityPanel, "TolpaArrow.Runtime.DeveloperPanels", "QualityPanel");
