// A scroll view inside another scrollable view. It keeps the drags along the axis that it scrolls,
// and hands one along the other axis to its ancestors once that has gone far enough.
#pragma once

#include <vector>

#include "engine/ui/controls/scroll_view.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class InnerScrollRect final : public ScrollView {
 public:
  enum class DragTarget { Self, Parent, Uncertain };

  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  // How far is far enough, as a fraction of the screen. Read as it starts.
  float dragDeltaRate = 0.05f;

 private:
  DragTarget TargetAt(Vector2 position) const;
  void BeginAt(Vector2 position);

  void OnStart() override;
  void OnDisable() override;
  void OnDispose() override;

  std::vector<Ref<IInitializePotentialDragHandler>> _initializePotentialDragHandlerList;
  std::vector<Ref<IDragHandler>> _dragHandlerList;
  std::vector<Ref<IBeginDragHandler>> _beginDragHandlerList;
  std::vector<Ref<IEndDragHandler>> _endDragHandlerList;
  // Of the drag under way; held back while the target is uncertain.
  Ref<PointerEvent> _beginDragData;
  Vector2 _startPosition{};
  Vector2 _drageDeltaThreshold{};
  DragTarget _dragTarget = DragTarget::Self;
};

}  // namespace DODuzuvozav
