// Automatic layout. A change marks the outermost group that it concerns, and only the marked trees
// are laid out again: first all their widths, then all their heights, which may depend on those.
#pragma once

#include "engine/ui/canvas/ui_rect.h"

namespace Engine {

// Row by row, from the top left.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The share of the spare room that lies to the left of, and above, what is aligned.
inline Vector2 AlignmentOf(TextAnchor anchor) {
  const int number = static_cast<int>(anchor);
  return Vector2(number % 3, number / 3) / 2.f;
}

// What an element asks for along one axis.
struct LayoutSize {
  float min = 0;
  float preferred = 0;
  // Its weight when spare room is shared out.
  float flexible = 0;
};

class Layout {
 public:
  static void MarkDirty(UIRect& rect);
  static void RebuildPending();
  // Lays out `root` and the groups inside it now.
  static void Rebuild(UIRect& root);

  // A layout element's values count first, then a group's or a text's, then the rect's own size.
  static LayoutSize Measure(const UIRect& rect, int axis);

  // How many trees have been laid out so far.
  static std::size_t RebuildCount();
};

}  // namespace Engine
