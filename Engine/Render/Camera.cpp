// Camera projection and conversions.
#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/Node.h"
#include "Engine/Render/RenderWorld.h"
#include "Engine/Render/Screen.h"

namespace Engine {

// Derives matrices, rays and the per-frame CameraView from the node's pose and the camera's
// fields, and converts points between world, viewport and screen. Nothing is cached: each call
// works from the current pose, fields and Screen size. Conversions towards the screen use the
// projection matrix, while those back to the world use ViewportToCameraSpace, which undoes the
// projection by hand, so the two must agree on aspect and field-of-view limits. Enabling a camera
// adds it to RenderWorld, where Main() looks for it.
Camera* Camera::Main() {
  const auto& cameras = RenderWorld::Cameras();
  for (Camera* camera : cameras) {
    if (camera->isMain) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::AllCameras() { return RenderWorld::Cameras(); }

void Camera::OnEnable() { RenderWorld::Add(this); }
void Camera::OnDisable() { RenderWorld::Remove(this); }

Rect Camera::PixelRect() const {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // Clamping the far edges instead of the size trims a rectangle that hangs off the screen: x =
  // -0.25 with width 0.75 gives edges 0 and 0.5, half the screen.
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::Aspect() const {
  const Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  const Node* node = GetNode();
  // The node's scale is left out, so scaling a node doesn't stretch what its camera sees.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), node->Position()) * glm::mat4_cast(node->Rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  const float nearPlane = std::max(1e-4f, nearClipPlane);
  // Keeps the far plane beyond the near one; equal planes would make the projection divide by
  // zero.
  const float farPlane = std::max(nearPlane + 1e-3f, farClipPlane);
  if (orthographic) {
    const float h = orthographicSize;
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
  }
  // The limits keep the tangent of the half angle above zero and finite. ViewportToCameraSpace
  // repeats them.
  const float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
  return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

CameraView Camera::BuildView() const {
  CameraView view;
  view.view = WorldToCameraMatrix();
  view.projection = ProjectionMatrix();
  // Matrices apply from right to left: world to camera space first, then the projection.
  view.viewProjection = view.projection * view.view;
  const Node* node = GetNode();
  view.position = node->Position();
  view.forward = node->Forward();
  view.right = node->Right();
  view.up = node->Up();
  view.orthographic = orthographic;
  view.pixelRect = PixelRect();
  view.screenHeight = Screen::Height();
  view.pixelScale = Screen::PixelScale();
  view.cullingMask = cullingMask;
  return view;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 cameraSpace = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * cameraSpace;
  // In perspective, w equals the depth and is zero level with the camera, hence the floor. Behind
  // the camera it is negative and x and y come out mirrored, so callers need to check z.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, cameraSpace.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const Rect r = PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const Rect r = PixelRect();
  // A viewport with no width or height yields 0 on that axis instead of a division by zero.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
          screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToCameraSpace(const glm::vec3& viewport) const {
  const float nx = viewport.x * 2.0f - 1.0f;
  const float ny = viewport.y * 2.0f - 1.0f;
  if (orthographic) return {nx * orthographicSize * Aspect(), ny * orthographicSize, viewport.z};
  const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
  // The visible extent grows with depth: at 90 degrees tanHalf is 1, so with aspect 0.5 the
  // viewport point (1, 0.5) at depth 10 becomes (5, 0, 10).
  return {nx * tanHalf * Aspect() * viewport.z, ny * tanHalf * viewport.z, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const Node* node = GetNode();
  // Uses position and rotation without scale, the exact inverse of WorldToCameraMatrix.
  return node->Position() + node->Rotation() * ViewportToCameraSpace(viewport);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  const Node* node = GetNode();
  const float nearPlane = std::max(1e-4f, nearClipPlane);
  const glm::vec3 onNear = ViewportToCameraSpace({viewport, nearPlane});
  // In perspective the camera sits at the origin of its space, so the near-plane point is also the
  // direction; orthographic rays all run parallel to +z. Ray normalises it. Distances along the
  // ray count from the near plane, not from the camera.
  const glm::vec3 direction = orthographic ? glm::vec3(0, 0, 1) : onNear;
  return Ray(node->Position() + node->Rotation() * onNear, node->Rotation() * direction);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

bool Camera::IsVisible(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  // With a positive near plane, the depth test also rejects points behind the camera, whose
  // mirrored x and y may fall within 0..1.
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z >= nearClipPlane && v.z <= farClipPlane;
}

}  // namespace Engine
