/*
 * Publishes the UI rect shorthands as extra methods of `UIRect`, so callers of the reflection
 * module use them as if the class had them. Only function pointers and names are recorded here;
 * the work stays in the inline functions.
 */
#include "engine/reflect/module.h"
#include "framework/kernel/extensions/ui_rect_extensions.h"
#include "framework/kernel/kernel_module.h"

namespace DODuzuvozav {

void DeclareExtensions(Module& module) {
  using namespace UIRectExtensions;
  // Each function listed takes the rect as its first parameter. The setters for offsets and all
  // the getters take a plain reference, so they need an existing rect.
  module.Extend<UIRect>()
      .Method<&SetAnchoredPosX>("SetAnchoredPosX")
      .Method<&SetAnchoredPosY>("SetAnchoredPosY")
      .Method<&SetAnchoredPos>("SetAnchoredPos")
      .Method<&SetWidth>("SetWidth")
      .Method<&SetHeight>("SetHeight")
      .Method<&SetSize>("SetSize")
      .Method<&SetAnchorMin>("SetAnchorMin")
      .Method<&SetAnchorMax>("SetAnchorMax")
      .Method<&SetLocalEulerAngles>("SetLocalEulerAngles")
      .Method<&GetLocalCorners>("GetLocalCorners")
      .Method<&GetWorldCorners>("GetWorldCorners")
      .Method<&GetOffsetMinX>("GetOffsetMinX")
      .Method<&GetOffsetMinY>("GetOffsetMinY")
      .Method<&SetOffsetMinX>("SetOffsetMinX")
      .Method<&SetOffsetMinY>("SetOffsetMinY")
      .Method<&SetOffsetMin>("SetOffsetMin")
      .Method<&GetOffsetMaxX>("GetOffsetMaxX")
      .Method<&GetOffsetMaxY>("GetOffsetMaxY")
      .Method<&SetOffsetMaxX>("SetOffsetMaxX")
      .Method<&SetOffsetMaxY>("SetOffsetMaxY")
      .Method<&SetOffsetMax>("SetOffsetMax");
}

}  // namespace DODuzuvozav
