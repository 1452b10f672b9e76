// Camera: a view of the world from its node (looking along the node's +z, y up), perspective with
// a vertical field of view or orthographic, drawn into a part of the screen. It converts between
// world, viewport (0..1 from the lower left of its rectangle) and screen points (pixels from the
// lower left), and casts rays through screen points.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Physics/Ray.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/Rect.h"

namespace Engine {

enum class CameraClear { SolidColor, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};  // part of the screen, normalised
  float depth = 0;        // cameras draw in increasing depth
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = ~0;  // layers shown
  bool isMain = false;   // the camera Main() answers first

  // The enabled camera marked main, else the first enabled camera; null when there is none.
  static Camera* Main();
  static const std::vector<Camera*>& AllCameras();

  Rect PixelRect() const;
  float Aspect() const;
  glm::mat4 WorldToCameraMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  CameraView BuildView() const;

  // x, y in pixels (or 0..1 for viewport points), z the distance ahead of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the point, away from the camera.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  // The point lies inside the viewport and between the clip planes.
  bool IsVisible(const glm::vec3& world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The camera-space point that the viewport point at camera-space depth z stands for.
  glm::vec3 ViewportToCameraSpace(const glm::vec3& viewport) const;
};

}  // namespace Engine
