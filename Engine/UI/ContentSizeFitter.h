// ContentSizeFitter: sizes its own rect to its content's minimum or preferred size on chosen axes.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/ILayoutController.h"

namespace Engine::UI {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component, public ILayoutController {
 public:
  FitMode HorizontalFit() const { return _fit[0]; }
  FitMode VerticalFit() const { return _fit[1]; }
  void SetHorizontalFit(FitMode mode);
  void SetVerticalFit(FitMode mode);

  void SetLayout(int axis) override;
  bool ControlsOwnRect() const override { return true; }

 protected:
  void Awake() override;
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

 private:
  void MarkDirty();
  FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine::UI
