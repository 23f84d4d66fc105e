/*
 * Keeps the enabled canvases, works out which of them are roots, fits those to the screen and
 * supplies the drawing order. Enabling, disabling, a new place or new sorting values only mark the
 * order as stale; `Sorted` rebuilds it when next asked. An update first settles places and sizes,
 * then runs the layout, then rebuilds the graphics.
 */
#include "engine/ui/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"

namespace Engine {
namespace {

// In the order of enabling, which settles ties.
[[clang::no_destroy]] std::vector<Canvas*> s_enabled;
[[clang::no_destroy]] std::vector<Canvas*> s_sorted;
bool s_isSorted = true;

}  // namespace

// Climbs to the very top, so the last canvas met wins. Whether it is enabled is not asked.
Canvas* Canvas::RootOf(Transform& node) {
  Canvas* root = nullptr;
  for (Transform* above = &node; above; above = above->Parent()) {
    const UIRect* rect = UIRect::From(above);
    if (rect && rect->parts.canvas) root = rect->parts.canvas.Get();
  }
  return root;
}

// The result is a shared list that a later call may refill, so it should not be kept.
const std::vector<Canvas*>& Canvas::Sorted() {
  if (!std::exchange(s_isSorted, true)) {
    s_sorted = s_enabled;
    std::erase_if(s_sorted, [](const Canvas* canvas) { return !canvas->SortsItself(); });
    // An inner canvas is in front of a root of the same order, whichever was enabled first.
    std::ranges::stable_sort(s_sorted, {}, [](const Canvas* canvas) {
      return std::tuple(canvas->_sortingLayer, canvas->_sortingOrder, !canvas->_isRoot);
    });
  }
  return s_sorted;
}

void Canvas::UpdateAll() {
  // Counting by index stays valid even if the list grows during the loop.
  for (std::size_t i = 0; i < s_enabled.size(); ++i) s_enabled[i]->FindPlace();
  Layout::RebuildPending();
  Graphic::RebuildPending();
  Text::MakeRoomForGlyphs();
}

bool Canvas::TakesRaycasts() const {
  const auto raycaster = GetComponent<UIRaycaster>();
  return raycaster ? raycaster->IsEnabled() : _isRoot;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = RootOf(GetTransform());
  return (root ? root : this)->_scaleFactor;
}

void Canvas::Fit() {
  if (!_isRoot) return;
  const CanvasScaler* scaler = IfRunning(GetComponent<CanvasScaler>());
  const bool rescaled = Assign(_scaleFactor, scaler ? scaler->ScaleFactor() : 1.f);

  UIRect& rect = GetUIRect();
  // The size is in canvas units: 2160 pixels at a factor of 2 are 1080 units.
  rect.FixSize(Screen::Size() / _scaleFactor);
  const Transform* parent = rect.Parent();
  const float scale = worldCamera ? _scaleFactor * worldCamera->UnitsPerPixel() : _scaleFactor;
  const Vector3 outer = parent ? parent->WorldScale() : Vector3(1);
  // Undoes the parent's scale: a wanted 3 under a parent of 2 gives 1.5. An axis on which the
  // parent's scale is 0 takes 1 instead of the quotient.
  rect.SetLocalScale(glm::mix(scale / outer, Vector3(1), glm::equal(outer, Vector3(0))));
  const Vector3 pivot(Screen::Size() * rect.Pivot(), 0);
  rect.SetPosition(worldCamera ? worldCamera->ScreenToWorldPoint(pivot) : pivot);

  // Vertices are marked only for a new factor; a new screen size alone doesn't do it here.
  if (!rescaled) return;
  for (const auto& graphic : GetSceneObject().GetComponentsInChildren<Graphic>()) {
    graphic->SetVerticesDirty();
  }
}

void Canvas::Resort() {
  s_isSorted = false;
  Screen::MarkChanged();
}

void Canvas::FindPlace() {
  if (Assign(_isRoot, RootOf(GetTransform()) == this)) {
    Resort();
    // A former root gives back the fixed size and the scale that `Fit` had set, since `Fit` leaves
    // inner canvases alone.
    if (!_isRoot) {
      GetUIRect().FixSize(std::nullopt);
      GetUIRect().SetLocalScale(Vector3(1));
    }
  }
  Fit();
}

void Canvas::OnAttach() {
  // A view without a rect of its own fills whichever canvas it is put into.
  if (!UIRect::From(&GetTransform())) UIRect::Of(GetSceneObject()).Stretch();
  UIBehaviour::OnAttach();
  GetUIRect().parts.canvas = this;
}

void Canvas::OnEnable() {
  s_enabled.push_back(this);
  Resort();
  FindPlace();
}

void Canvas::OnDisable() {
  std::erase(s_enabled, this);
  Resort();
}

void Canvas::OnDispose() {
  UIBehaviour::OnDispose();
  // Only an object that outlives its canvas needs its size freed.
  if (_isRoot && !GetSceneObject().IsBeingDestroyed()) GetUIRect().FixSize(std::nullopt);
  Screen::MarkChanged();
}

void Canvas::OnParentChanged() {
  // A disabled root still has to notice that it was put inside another canvas; a disabled inner
  // one waits for `OnEnable`.
  if (_isRoot || IsActiveAndEnabled()) FindPlace();
}

void CanvasScaler::SetReferenceResolution(Vector2 size) {
  if (Assign(_referenceResolution, size)) Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  if (Assign(_match, Clamp01(match))) Apply();
}

float CanvasScaler::ScaleFactor() const {
  const Vector2 ratio = Screen::Size() / _referenceResolution;
  // At twice the reference width and the same height, a match of 0 gives 2, 1 gives 1 and 0.5
  // about 1.41.
  const float factor = std::pow(ratio.x, 1 - _match) * std::pow(ratio.y, _match);
  // Zero, infinity and NaN become 1, so `Fit` can divide by the factor.
  return std::isnormal(factor) && factor > 0 ? factor : 1;
}

void CanvasScaler::Apply() {
  // A canvas that isn't running is passed over, as it fits itself when enabled.
  if (Canvas* canvas = IfRunning(GetUIRect().parts.canvas)) canvas->Fit();
}

Vector2 ScreenPointToLocal(const UIRect& rect, Vector2 screenPoint, const Ref<Camera>& camera) {
  const Vector2 world =
      camera ? Vector2(camera->ScreenToWorldPoint({screenPoint, 0})) : screenPoint;
  // Solved in the plane, since depth plays no part in what is seen.
  const glm::mat4& matrix = rect.LocalToWorld();
  const Vector2 right(matrix[0]);
  const Vector2 up(matrix[1]);
  const Vector2 offset = world - Vector2(matrix[3]);
  const float area = Cross(right, up);
  // Cramer's rule: with right (2, 0), up (0, 4) and offset (6, 4) the area is 8 and the point (3,
  // 1). A rectangle seen edge-on has no area and gives the origin.
  return area == 0 ? Vector2(0) : Vector2(Cross(offset, up), Cross(right, offset)) / area;
}

}  // namespace Engine
