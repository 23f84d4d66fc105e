/*
 * Keeps a round hole in an image's material in step with a centre and radius, and applies the same
 * circle to hit tests. OnWake provides the image and a material of its own; setters and animation
 * then only raise `_isDirty`, and the next frame writes the three shader values.
 */
#include "game/graphics/hole_drawer.h"

#include "engine/core/console.h"
#include "framework/kernel/extensions/scene_object_extensions.h"
#include "framework/script_host/utility/utility.h"
#include "framework/ui/utility/ui_utility.h"

namespace Game {

void HoleDrawer::SetCenterRadius(float x, float y, float radius) {
  m_Center = {x, y};
  m_Radius = radius;
  _isDirty = true;
}

// Blocks a press only if the image covers the point and the point lies outside the circle.
bool HoleDrawer::IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> camera) {
  if (!_image || !_image->Covers(screenPoint, camera)) return false;
  const Vector2 canvas = Utility::GetScreenAdaptiverCanvasSize();
  // Scales pixels to canvas units and moves the origin to the middle: with a 1920x1080 resolution
  // and a 1280x720 canvas, pixel (960, 540) becomes (640, 360) and then (0, 0).
  const Vector2 point = screenPoint * canvas / Utility::GetResolution() - canvas / 2.f;
  // A point exactly on the rim counts as inside the hole.
  return glm::distance(point, m_Center) > m_Radius;
}

void HoleDrawer::OnWake() {
  _image = SceneObjectExtensions::GetOrAddComponent<Image>(&GetSceneObject());
  const Ref<Material> present = _image->GetMaterial();
  const bool isHole = present && present->ShaderName() == Shaders::Hole;
  if (!isHole) Console::Log("Replace image's origin material!");
  // A material of its own in either case, or every copy of a template would show the same hole.
  _holeMat = isHole ? present->Copy() : Make<Material>(Shaders::Hole);
  _image->SetMaterial(_holeMat);
}

void HoleDrawer::OnFrame() {
  if (_isDirty) WriteHole();
}

void HoleDrawer::WriteHole() {
  _isDirty = false;
  if (!_holeMat) return;
  _holeMat->SetFloat("_CenterX", m_Center.x);
  _holeMat->SetFloat("_CenterY", m_Center.y);
  _holeMat->SetFloat("_Radius", m_Radius);
}

}  // namespace Game
