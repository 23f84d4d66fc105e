/*
 * Registers the layout components, their settings and the types of those settings with the
 * reflection module. Component settings are bound as pairs of getter and setter, and the setters
 * go through `Change`, so a write by that path marks the layout if the value is new and the
 * component is active.
 */
#include "engine/reflect/module.h"
#include "engine/ui/layout/layout_group.h"

namespace Engine {

void DeclareLayout(Module& module) {
  // `AlignmentOf` computes the column and row from the enumerator's number, as remainder and
  // quotient by three, so the enumerators must keep their order.
  module.Enum<TextAnchor>("TextAnchor")
      .Value("UpperLeft", TextAnchor::UpperLeft)
      .Value("UpperCenter", TextAnchor::UpperCenter)
      .Value("UpperRight", TextAnchor::UpperRight)
      .Value("MiddleLeft", TextAnchor::MiddleLeft)
      .Value("MiddleCenter", TextAnchor::MiddleCenter)
      .Value("MiddleRight", TextAnchor::MiddleRight)
      .Value("LowerLeft", TextAnchor::LowerLeft)
      .Value("LowerCenter", TextAnchor::LowerCenter)
      .Value("LowerRight", TextAnchor::LowerRight);

  // These are bound straight to the members, so writing one side of a `Padding` marks nothing by
  // itself. The group takes notice when a whole value passes through `SetPadding`.
  module.Record<Padding>("Padding")
      .Field<&Padding::left>("left")
      .Field<&Padding::right>("right")
      .Field<&Padding::top>("top")
      .Field<&Padding::bottom>("bottom");

  // The numbers start at -1, which leaves the answer to the group, the graphic or the rect,
  // whereas 0 is a real request.
  module.Class<LayoutElement, Behaviour>("LayoutElement")
      .PublicField<&LayoutElement::MinWidth, &LayoutElement::SetMinWidth>("minWidth")
      .PublicField<&LayoutElement::MinHeight, &LayoutElement::SetMinHeight>("minHeight")
      .PublicField<&LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth>(
          "preferredWidth")
      .PublicField<&LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight>(
          "preferredHeight")
      .PublicField<&LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth>("flexibleWidth")
      .PublicField<&LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight>(
          "flexibleHeight")
      .PublicField<&LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout>("ignoreLayout");

  module.Class<SizeFitter, Behaviour>("SizeFitter")
      .PublicField<&SizeFitter::Horizontal, &SizeFitter::SetHorizontal>("horizontal")
      .PublicField<&SizeFitter::Vertical, &SizeFitter::SetVertical>("vertical");

  module.Class<LayoutGroup, Behaviour>("LayoutGroup")
      .Field<&LayoutGroup::GetPadding, &LayoutGroup::SetPadding>("padding")
      .PublicField<&LayoutGroup::Spacing, &LayoutGroup::SetSpacing>("spacing")
      .PublicField<&LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment>("childAlignment")
      .PublicField<&LayoutGroup::ChildControlWidth, &LayoutGroup::SetChildControlWidth>(
          "childControlWidth")
      .PublicField<&LayoutGroup::ChildControlHeight, &LayoutGroup::SetChildControlHeight>(
          "childControlHeight")
      .PublicField<&LayoutGroup::ChildForceExpandWidth, &LayoutGroup::SetChildForceExpandWidth>(
          "childForceExpandWidth")
      .PublicField<&LayoutGroup::ChildForceExpandHeight, &LayoutGroup::SetChildForceExpandHeight>(
          "childForceExpandHeight")
      .Method("SetPadding",
              [](LayoutGroup& self, float left, float right, float top, float bottom) {
                // The braces fill `Padding` in the order of its members, so the parameters must
                // stay left, right, top, bottom.
                self.SetPadding({left, right, top, bottom});
              });

  // The two concrete groups have no settings of their own and differ only in the axis that they
  // hand to `LayoutGroup`.
  module.Class<HorizontalLayoutGroup, LayoutGroup>("HorizontalLayoutGroup");
  module.Class<VerticalLayoutGroup, LayoutGroup>("VerticalLayoutGroup");
}

}  // namespace Engine
