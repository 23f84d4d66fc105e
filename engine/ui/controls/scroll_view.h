// Moves its content under a viewport, by dragging, by inertia and by the wheel. It does not clip.
#pragma once

#include <optional>

#include "engine/ui/canvas/ui_behaviour.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/events/ui_event.h"

namespace Engine {

// What happens at the ends of the content.
enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // The viewport, or its own rect without one.
  UIRect& ViewRect() const { return viewport ? *viewport : GetUIRect(); }

  // (0, 0) shows the content's bottom left and (1, 1) its top right; it is 0 along an axis on which
  // the content fits. Setting it first brings the layout up to date, and stops that axis.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float position) { ScrollTo(AxisX, position); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float position) { ScrollTo(AxisY, position); }

  bool IsDragging() const { return _dragPointer.has_value(); }
  void StopMovement() { velocity = {}; }

  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

  // It lies below the viewport. Without it nothing moves.
  Ref<UIRect> content;
  Ref<UIRect> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // About the seconds that it takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of its speed that is left after a second.
  float decelerationRate = 0.135f;
  // Units for each notch of the wheel.
  float scrollSensitivity = 100;
  // Of the content, in units a second.
  Vector2 velocity{};

  // With the normalized position, late in a frame in which the content or the view has changed.
  const Ref<UIEvent<Vector2>> onValueChanged = Make<UIEvent<Vector2>>();

 protected:
  void OnLateFrame() override;
  void OnDisable() override;
  void OnDispose() override;

 private:
  Vector2 FreeAxes() const { return Vector2(horizontal, vertical); }
  Rect ContentBounds() const;
  Vector2 WayBack(Vector2 move) const;
  void MoveContent(Vector2 move);
  void ScrollTo(int axis, float position);
  void Glide(float seconds);

  std::optional<int> _dragPointer;
  // In the view's space.
  Vector2 _lastPointer{};
  // How far the pointer is past the end, of which the content follows only a part.
  Vector2 _overdrag{};
  Vector2 _draggedThisFrame{};
  Rect _lastBounds;
  Rect _lastView;
};

}  // namespace Engine
