// Layout rebuilds: at once for a subtree, or marked and done at the frame's layout step.
//
// A rebuild runs the x axis and then the y axis: first every element's sizes children-first, then every
// controller (size fitters, then layout groups) parents-first, so a wrapping layout knows its width
// before it works out its height.
#pragma once

namespace Engine::UI {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Queues the outermost layout group above the rect (or the rect itself when it controls a layout).
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Runs the queued rebuilds, and those of layout groups whose children changed; the layout step calls it.
  static void RebuildPending();
};

}  // namespace Engine::UI
