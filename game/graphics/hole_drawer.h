// A spotlight: cuts a round hole in the screen-wide image beside it, and lets presses through
// there.
#pragma once

#include "engine/ui/events/pointer_event.h"
#include "engine/ui/graphics/image.h"
#include "game/game.h"

namespace Game {

// The centre and the radius are in canvas units, with the origin in the middle of the canvas.
class HoleDrawer final : public Behaviour, public IRaycastFilter {
 public:
  Vector2 Center() const { return m_Center; }
  void SetCenter(Vector2 center) { SetCenterRadius(center.x, center.y, m_Radius); }
  float Radius() const { return m_Radius; }
  void SetRadius(float radius) { SetCenterRadius(m_Center.x, m_Center.y, radius); }
  void SetCenterRadius(float x, float y, float radius);

  // True where the image blocks a press.
  bool IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> camera) override;

 private:
  void OnWake() override;
  void OnStart() override { WriteHole(); }
  void OnFrame() override;
  void OnAnimatedProperties() override { _isDirty = true; }

  void WriteHole();

  Ref<Image> _image;
  Ref<Material> _holeMat;
  Vector2 m_Center{};
  float m_Radius = 0;
  bool _isDirty = false;
};

}  // namespace Game
