// Shorthands that read or change one part of a UI rect. Those that take a `Ref` do nothing for a
// rect that is missing or destroyed.
#pragma once

#include <array>

#include "engine/ui/canvas/ui_rect.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::UIRectExtensions {

// Changes or reads single parts of a UI rect by going through its two-part properties: a setter
// for one axis reads the current pair, replaces one value and writes the pair back. The setters up
// to the Euler angles accept a missing rect, while the corner and offset functions take a
// reference and so require a live one.
inline void SetAnchoredPos(const Ref<UIRect>& rect, float x, float y) {
  if (rect) rect->SetAnchoredPosition({x, y});
}
inline void SetAnchoredPosX(const Ref<UIRect>& rect, float x) {
  // The check cannot be left to `SetAnchoredPos`, because the argument already reads from the rect
  // before that call.
  if (rect) SetAnchoredPos(rect, x, rect->AnchoredPosition().y);
}
inline void SetAnchoredPosY(const Ref<UIRect>& rect, float y) {
  if (rect) SetAnchoredPos(rect, rect->AnchoredPosition().x, y);
}

// These three set the size delta.
inline void SetSize(const Ref<UIRect>& rect, float width, float height) {
  if (rect) rect->SetSizeDelta({width, height});
}
inline void SetWidth(const Ref<UIRect>& rect, float width) {
  // With a size delta of (100, 40), a width of 250 writes (250, 40).
  if (rect) SetSize(rect, width, rect->SizeDelta().y);
}
inline void SetHeight(const Ref<UIRect>& rect, float height) {
  if (rect) SetSize(rect, rect->SizeDelta().x, height);
}

// Both axes are replaced together; the anchors have no shorthand for one axis.
inline void SetAnchorMin(const Ref<UIRect>& rect, float x, float y) {
  if (rect) rect->SetAnchorMin({x, y});
}
inline void SetAnchorMax(const Ref<UIRect>& rect, float x, float y) {
  if (rect) rect->SetAnchorMax({x, y});
}
inline void SetLocalEulerAngles(const Ref<UIRect>& rect, float x, float y, float z) {
  if (rect) rect->SetLocalEulerAngles({x, y, z});
}

inline std::array<Vector3, 4> GetLocalCorners(const UIRect& rect) { return rect.LocalCorners(); }
inline std::array<Vector3, 4> GetWorldCorners(const UIRect& rect) { return rect.WorldCorners(); }

inline float GetOffsetMinX(const UIRect& rect) { return rect.OffsetMin().x; }
inline float GetOffsetMinY(const UIRect& rect) { return rect.OffsetMin().y; }
inline void SetOffsetMin(UIRect& rect, float x, float y) { rect.SetOffsetMin({x, y}); }
// The other axis is read back and written unchanged: from (10, 20), an x of 5 gives (5, 20).
inline void SetOffsetMinX(UIRect& rect, float x) { SetOffsetMin(rect, x, GetOffsetMinY(rect)); }
inline void SetOffsetMinY(UIRect& rect, float y) { SetOffsetMin(rect, GetOffsetMinX(rect), y); }

inline float GetOffsetMaxX(const UIRect& rect) { return rect.OffsetMax().x; }
inline float GetOffsetMaxY(const UIRect& rect) { return rect.OffsetMax().y; }
inline void SetOffsetMax(UIRect& rect, float x, float y) { rect.SetOffsetMax({x, y}); }
// Works on the maximum corner's offset and passes the minimum one by.
inline void SetOffsetMaxX(UIRect& rect, float x) { SetOffsetMax(rect, x, GetOffsetMaxY(rect)); }
inline void SetOffsetMaxY(UIRect& rect, float y) { SetOffsetMax(rect, GetOffsetMaxX(rect), y); }

}  // namespace DODuzuvozav::UIRectExtensions
