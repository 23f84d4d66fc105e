/*
 * Converts between world units and screen pixels. Both directions take their scale from
 * UnitsPerPixel, so a change there keeps them inverse to each other.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/render/screen.h"

namespace Engine {

void Camera::SetOrthographicSize(float size) {
  // Also refuses NaN, infinity and subnormal numbers, since WorldToScreen divides by a multiple of
  // the size.
  if (!std::isnormal(size) || size < 0) Raise(ErrorKind::Argument, "the size must be positive");
  _orthographicSize = size;
}

// A size of 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01.
float Camera::UnitsPerPixel() const { return 2 * _orthographicSize / Screen::Size().y; }

glm::mat4 Camera::WorldToScreen() const {
  const Vector3 scale(Vector2(1 / UnitsPerPixel()), 1);
  glm::mat4 matrix(1);
  matrix[0][0] = matrix[1][1] = scale.x;
  matrix[3] = Vector4(Vector3(Screen::Size() / 2.f, 0) - GetTransform().Position() * scale, 1);
  return matrix;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return Vector3(WorldToScreen() * Vector4(world, 1));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 fromCentre = (Vector2(screen) - Screen::Size() / 2.f) * UnitsPerPixel();
  return GetTransform().Position() + Vector3(fromCentre, screen.z);
}

}  // namespace Engine
