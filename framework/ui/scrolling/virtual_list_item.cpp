/*
 * Measures one view along the list's scrolling axis and remembers the result, then lets go of the
 * script's table once the view is disposed.
 */
#include "framework/ui/scrolling/virtual_list_item.h"

#include "engine/ui/layout/layout_element.h"

namespace DODuzuvozav {

float VirtualListItem::CalculateSize(float spacing, bool vertical) {
  constexpr float LeastPreferred = 0.01f;
  const int axis = vertical ? AxisY : AxisX;
  const auto element = GetComponent<LayoutElement>();
  // Without a layout element this is 0, which selects the size delta: a delta of 80 with spacing
  // 10 gives 90.
  const float preferred = element ? element->Asked(axis).preferred : 0;
  return _size =
             (preferred >= LeastPreferred ? preferred : GetUIRect().SizeDelta()[axis]) + spacing;
}

void VirtualListItem::OnDispose() {
  UIBehaviour::OnDispose();
  luaTarget = {};
}

}  // namespace DODuzuvozav
