/*
 * Registers the rect, the canvas and the components around it with a reflection module, mostly
 * through the accessors that C++ code uses. A value set by name therefore has the same effects as
 * a direct call.
 */
#include "engine/reflect/module.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Engine {

void DeclareCanvas(Module& module) {
  // In this order the later keys win, so a copy has its original's very numbers.
  module.Class<UIRect, Transform>("UIRect")
      .PublicField<&UIRect::AnchorMin, &UIRect::SetAnchorMin>("anchorMin")
      .PublicField<&UIRect::AnchorMax, &UIRect::SetAnchorMax>("anchorMax")
      .PublicField<&UIRect::Pivot, &UIRect::SetPivot>("pivot")
      .PublicField<&UIRect::OffsetMin, &UIRect::SetOffsetMin>("offsetMin")
      .PublicField<&UIRect::OffsetMax, &UIRect::SetOffsetMax>("offsetMax")
      .PublicField<&UIRect::AnchoredPosition, &UIRect::SetAnchoredPosition>("anchoredPosition")
      .PublicField<&UIRect::SizeDelta, &UIRect::SetSizeDelta>("sizeDelta")
      .Property<&UIRect::AnchoredPosition3D, &UIRect::SetAnchoredPosition3D>("anchoredPosition3D")
      .Property<&UIRect::GetRect>("rect");

  // The sorting setters mark the order as stale, while `worldCamera` is a bare member whose change
  // a root takes up at its next `Fit`. The root flag and the scale factor have no setter, since
  // the canvas works them out itself.
  module.Class<Canvas, Behaviour>("Canvas")
      .PublicField<&Canvas::OverrideSorting, &Canvas::SetOverrideSorting>("overrideSorting")
      .PublicField<&Canvas::SortingLayer, &Canvas::SetSortingLayer>("sortingLayer")
      .PublicField<&Canvas::SortingOrder, &Canvas::SetSortingOrder>("sortingOrder")
      .PublicField<&Canvas::worldCamera>("worldCamera")
      .Property<&Canvas::IsRoot>("isRootCanvas")
      .Property<&Canvas::ScaleFactor>("scaleFactor")
      .Method<&Canvas::UpdateAll>("ForceUpdateCanvases");

  // The setter clamps the match, so 1.5 reads back as 1.
  module.Class<CanvasScaler, Behaviour>("CanvasScaler")
      .PublicField<&CanvasScaler::ReferenceResolution, &CanvasScaler::SetReferenceResolution>(
          "referenceResolution")
      .PublicField<&CanvasScaler::MatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight>(
          "matchWidthOrHeight");

  // `blocksRaycasts` needs no setter because each walk reads it afresh.
  module.Class<CanvasGroup, Behaviour>("CanvasGroup")
      .PublicField<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>("alpha")
      .PublicField<&CanvasGroup::Interactable, &CanvasGroup::SetInteractable>("interactable")
      .PublicField<&CanvasGroup::blocksRaycasts>("blocksRaycasts");

  // These two carry no values; being present and enabled is all that counts.
  module.Class<UIRaycaster, Behaviour>("UIRaycaster");
  module.Class<Clip, Behaviour>("Clip");
}

}  // namespace Engine
