// An orthographic camera that looks along the z axis, with its position at the screen's centre.
#pragma once

#include "engine/scene/behaviour.h"

namespace Engine {

class Camera final : public Behaviour {
 public:
  // Half the height of the view, in world units. Raises an error unless it is positive.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size);

  float UnitsPerPixel() const;

  // A screen point's z is its distance in front of the camera.
  glm::mat4 WorldToScreen() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

 private:
  float _orthographicSize = 5;
};

}  // namespace Engine
