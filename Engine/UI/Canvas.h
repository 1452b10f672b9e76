// Canvas: the root of a UI tree, drawn over the world; its rect covers the screen at a scale fitted to it.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"

namespace Engine::UI {

class RectTransform;

// How the scale follows the screen: Expand fits the whole reference area on screen (the canvas grows on
// one axis), Shrink fills the screen with it (the canvas shrinks on one axis), MatchWidthOrHeight blends
// between matching the width (0) and the height (1).
enum class ScreenMatchMode { Expand, Shrink, MatchWidthOrHeight };

class Canvas final : public Component {
 public:
  static constexpr glm::vec2 REFERENCE_RESOLUTION{1080, 1920};
  static constexpr int OVERLAY_SORT_ORDER = 1000;

  // A canvas on a new root node of the active scene.
  static Canvas* Create(std::string name, int sortOrder = 0);
  // The canvas kept across scene loads for what shows over every screen (toasts, transitions), made on
  // first use.
  static Canvas& Overlay();
  // The outermost canvas above (or on) the node, or null.
  static Canvas* RootCanvasOf(const Node& node);
  // Screen pixels per canvas unit.
  static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match);
  // Fits every canvas to the screen and runs the pending layout rebuilds.
  static void ForceUpdateCanvases();

  // Higher orders draw later, over lower ones; equal orders draw in creation order.
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  glm::vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(glm::vec2 resolution);
  ScreenMatchMode MatchMode() const { return _matchMode; }
  void SetMatchMode(ScreenMatchMode mode);
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  // Off: one canvas unit per screen pixel.
  bool ScaleWithScreenSize() const { return _scaleWithScreenSize; }
  void SetScaleWithScreenSize(bool value);

  // On: the canvas covers the whole screen, the UI system's bottom inset included (what draws the inset's
  // content itself). Off (the default): it fits into the screen above the inset.
  bool IgnoresScreenInsets() const { return _ignoresScreenInsets; }
  void SetIgnoresScreenInsets(bool value);

  float ScaleFactor() const { return _scaleFactor; }
  RectTransform& Rect() const;
  // Order of creation, the tie-break of equal sort orders.
  unsigned long long CreationIndex() const { return _creationIndex; }

  // Sizes the root rect to the screen; runs when the screen size or a scaling setting changes.
  void FitToScreen();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int _sortOrder = 0;
  glm::vec2 _referenceResolution = REFERENCE_RESOLUTION;
  ScreenMatchMode _matchMode = ScreenMatchMode::Expand;
  float _match = 0;
  bool _scaleWithScreenSize = true;
  bool _ignoresScreenInsets = false;
  float _scaleFactor = 1;
  unsigned long long _creationIndex = 0;
};

}  // namespace Engine::UI
