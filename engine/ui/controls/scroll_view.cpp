/*
 * Moves the content as pointer events arrive, and does the rest late in the frame: during a drag
 * the distance covered becomes velocity, and otherwise Glide uses that velocity up or springs the
 * content back. Places are compared in the view's space, where ContentBounds gives the content's
 * rect and WayBack the correction that would cover the view again. A change is found by comparing
 * both rects with the stored ones, so onValueChanged also hears of moves made from outside.
 */
#include "engine/ui/controls/scroll_view.h"

#include <cmath>
#include <limits>

#include "engine/async/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/layout.h"

namespace Engine {
namespace {

constexpr float RestingSpeed = 1;
constexpr float RestingDistance = 0.05f;
// How quickly, per second, the velocity takes on that of a drag.
constexpr float VelocityResponse = 20;
constexpr float RubberGive = 0.55f;

// How far the content follows a pointer that is past the end: ever less, and never by `size`.
Vector2 Stretch(Vector2 overdrag, Vector2 size) {
  // With a size of 100, an overdrag of 100 shows as 55 / 1.55, about 35.5.
  return overdrag * RubberGive / (1.f + glm::abs(overdrag) * RubberGive / size);
}

// The inverse of Stretch, so 35.5 gives back about 100. The floor of 0.01 keeps the result finite
// when the stretch is as large as the view.
Vector2 Unstretch(Vector2 stretch, Vector2 size) {
  return stretch / RubberGive / glm::max(1.f - glm::abs(stretch) / size, 0.01f);
}

}  // namespace

Vector2 ScrollView::NormalizedPosition() const {
  if (!content) return {};
  const Rect view = ViewRect().GetRect();
  const Rect bounds = ContentBounds();
  Vector2 position{};
  for (const int axis : {AxisX, AxisY}) {
    const float hidden = (bounds.Size() - view.Size())[axis];
    const float passed = (view.Min() - bounds.Min())[axis];
    // At an end it is exactly 0 or 1, whatever the rounding.
    const float tolerance = RestingDistance + hidden * 2 * std::numeric_limits<float>::epsilon();
    if (hidden <= tolerance || std::abs(passed) <= tolerance) continue;
    // With 200 hidden and 50 of it passed this gives 0.25; past an end it goes below 0 or above 1.
    position[axis] = std::abs(passed - hidden) <= tolerance ? 1 : passed / hidden;
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  for (const int axis : {AxisX, AxisY}) ScrollTo(axis, position[axis]);
}

void ScrollView::OnInitializePotentialDrag(PointerEvent& event) {
  if (event.button == PointerButton::Left && !IsDragging()) StopMovement();
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
  if (event.button != PointerButton::Left || !content || !IsActiveAndEnabled()) return;
  // The newest finger takes the content over.
  _dragPointer = event.pointerId;
  // One step back, because OnDrag follows with the same event and must still find its movement.
  _lastPointer = ScreenPointToLocal(ViewRect(), event.position - event.delta, event.pressCamera);
  // Takes up the stretch that is on show, so that content caught while it springs back does not
  // jump.
  _overdrag = Unstretch(-WayBack({}), glm::max(ViewRect().Size(), 1.f));
}

// By steps, not from where the drag began, since the content may be resized or moved meanwhile.
void ScrollView::OnDrag(PointerEvent& event) {
  if (event.pointerId != _dragPointer || !content) return;
  const Vector2 pointer = ScreenPointToLocal(ViewRect(), event.position, event.pressCamera);
  const Vector2 size = glm::max(ViewRect().Size(), 1.f);
  Vector2 move = (pointer - std::exchange(_lastPointer, pointer)) * FreeAxes();
  // Undoes the stretch, as if the content had followed the pointer fully, and the new overdrag is
  // measured from there. At the left end of a view 100 wide, a pull of 20 gives a `back` of -20,
  // an overdrag of 20 and a final move of 11 / 1.11, about 9.9.
  move += _overdrag - Stretch(_overdrag, size);
  const Vector2 back = WayBack(move);
  _overdrag = movementType == MovementType::Elastic ? -back : Vector2(0);
  move += back + Stretch(_overdrag, size);
  _draggedThisFrame += move;
  MoveContent(move);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
  if (event.pointerId == _dragPointer) _dragPointer.reset();
}

void ScrollView::OnScroll(PointerEvent& event) {
  if (!content || IsDragging()) return;
  const float distance = event.scrollDelta * scrollSensitivity;
  const Vector2 move = (vertical ? Vector2(0, -distance) : Vector2(distance, 0)) * FreeAxes();
  StopMovement();
  MoveContent(move + WayBack(move));
}

void ScrollView::OnLateFrame() {
  if (!content) return;
  const float seconds = Time::UnscaledDelta();
  const Vector2 dragged = std::exchange(_draggedThisFrame, {});
  if (seconds > 0 && (IsDragging() || dragged != Vector2(0))) {
    const Vector2 wanted = inertia ? dragged / seconds : Vector2(0);
    // The share depends on the frame's length and is about 0.28 at 60 frames a second. A pointer
    // held still draws the velocity towards 0, so letting go after a pause does not fling the
    // content.
    velocity = Lerp(velocity, wanted, 1 - std::exp(-VelocityResponse * seconds));
  } else if (seconds > 0) {
    Glide(seconds);
  }
  // Both rects have to be stored. With `moved` tested first, a changed view could be skipped and
  // reported again in the next frame.
  const bool moved = Assign(_lastBounds, ContentBounds());
  if (Assign(_lastView, ViewRect().GetRect()) || moved)
    onValueChanged->Invoke(NormalizedPosition());
}

void ScrollView::OnDisable() {
  _dragPointer.reset();
  _draggedThisFrame = {};
  StopMovement();
}

void ScrollView::OnDispose() {
  UIBehaviour::OnDispose();
  onValueChanged->Clear();
}

// In the view's space. Content that is smaller than the view is padded, around its pivot.
Rect ScrollView::ContentBounds() const {
  const UIRect& view = ViewRect();
  Vector2 origin{};
  Vector2 scale(1);
  // Not through the world, where the view may be scaled to nothing.
  for (const Transform* node = content.Get(); node && node != &view; node = node->Parent()) {
    origin = origin * Vector2(node->LocalScale()) + Vector2(node->LocalPosition());
    scale *= Vector2(node->LocalScale());
  }
  const Vector2 size = glm::max(content->Size() * glm::abs(scale), view.Size());
  const Vector2 corner = origin - size * content->Pivot();
  return {corner.x, corner.y, size.x, size.y};
}

// What would bring the content back over the whole view after `move`.
Vector2 ScrollView::WayBack(Vector2 move) const {
  if (movementType == MovementType::Unrestricted) return {};
  const Rect view = ViewRect().GetRect();
  const Rect bounds = ContentBounds();
  // The bounds are at least as large as the view, so at most one term counts on an axis: a gap of
  // 10 at the left gives -10, one at the right 10.
  return (glm::min(view.Min() - bounds.Min() - move, 0.f) +
          glm::max(view.Max() - bounds.Max() - move, 0.f)) *
         FreeAxes();
}

void ScrollView::MoveContent(Vector2 move) {
  content->SetAnchoredPosition(content->AnchoredPosition() + move);
}

void ScrollView::ScrollTo(int axis, float position) {
  Layout::RebuildPending();
  if (!content) return;
  const Rect view = ViewRect().GetRect();
  const Rect bounds = ContentBounds();
  Vector2 move{};
  // For a view from 0 to 100, content 300 wide and a position of 0.25, the left edge goes to -50.
  move[axis] = (view.Min() - (bounds.Size() - view.Size()) * position - bounds.Min())[axis];
  velocity[axis] = _overdrag[axis] = 0;
  MoveContent(move);
}

void ScrollView::Glide(float seconds) {
  const Vector2 back = WayBack({});
  Vector2 move{};
  for (const int axis : {AxisX, AxisY}) {
    float& speed = velocity[axis];
    if (!std::isfinite(speed) || !FreeAxes()[axis]) speed = 0;
    if (back[axis] != 0 && movementType == MovementType::Elastic) {
      // A critically damped spring, solved exactly so that any frame rate suits it.
      const float rate = 2 / std::fmax(elasticity, 0.001f);
      // The displacement from the end is `-back`. With an elasticity of 0.1 the rate is 20; from
      // rest 10 units out, after 0.05 seconds the drift is 10 and 20 / e, about 7.4, is left.
      const float drift = (speed - rate * back[axis]) * seconds;
      const float decay = std::exp(-rate * seconds);
      const float left = (drift - back[axis]) * decay;
      // Crossing the end counts as arriving, so a fast return stops there instead of overshooting.
      const bool arrives = left * back[axis] > 0 || std::abs(left) < RestingDistance;
      speed = arrives ? 0 : (speed - rate * drift) * decay;
      move[axis] = back[axis] + (arrives ? 0 : left);
    } else if (speed != 0) {
      speed *= inertia ? std::pow(Clamp01(decelerationRate), seconds) : 0;
      if (std::abs(speed) < RestingSpeed) speed = 0;
      move[axis] = speed * seconds;
    }
  }
  if (movementType == MovementType::Clamped) {
    const Vector2 excess = WayBack(move);
    velocity *= Vector2(glm::equal(excess, Vector2(0)));
    move += excess;
  }
  MoveContent(move);
}

}  // namespace Engine
